// The audio thread of a page: plays the music the page's thread sends, in
// the order it came, and once less than kLowFrames are queued asks for
// enough to hold kLowFrames + kAskFrames. Runs dry as silence, never as a stall.
const kLowFrames = 5120;  // about 116 ms at 44100 Hz
const kAskFrames = 2048;

class DemoMusic extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // frames of the first chunk already played
    this.queued = 0;
    this.asked = false;
    this.playing = false;
    this.begun = false;
    this.port.onmessage = (e) => this.receive(e.data);
  }

  receive(message) {
    if (message.start) this.playing = true;
    if (message.stop) {
      this.playing = this.begun = false;
      this.chunks = [];
      this.queued = this.offset = 0;
    }
    if (message.left) {
      this.asked = false;
      if (message.left.length > 0) {
        this.begun = true;
        this.chunks.push(message);
        this.queued += message.left.length;
      }
    }
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let done = 0;
    while (done < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const n = Math.min(left.length - done, chunk.left.length - this.offset);
      left.set(chunk.left.subarray(this.offset, this.offset + n), done);
      right.set(chunk.right.subarray(this.offset, this.offset + n), done);
      done += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset == chunk.left.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    // Silence once the music has begun is an underrun, told to the page.
    if (this.playing && this.begun && done < left.length) this.port.postMessage({underrun: left.length - done});
    if (this.playing && !this.asked && this.queued < kLowFrames) {
      this.asked = true;
      this.port.postMessage({need: kLowFrames + kAskFrames - this.queued});
    }
    return true;
  }
}

registerProcessor('demo-music', DemoMusic);
