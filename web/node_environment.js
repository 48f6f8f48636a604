// demo-tool for node takes the program's settings (DEMO_...) from its
// environment as the native tool does; the runtime starts from an
// environment of its own otherwise. It hands the values over one byte per
// character, so each goes as its UTF-8 bytes.
Module.preRun = (Module.preRun || []).concat(() => {
  for (const [name, value] of Object.entries(process.env)) {
    if (!name.startsWith('DEMO_')) continue;
    Module.ENV[name] = Array.from(Buffer.from(value, 'utf8'), (b) => String.fromCharCode(b)).join('');
  }
});
