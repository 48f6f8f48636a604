// demo-tool for node takes the program's settings (DEMO_...) from its
// environment as the native tool does; the runtime starts from an
// environment of its own otherwise. It hands the values over one byte per
// character, so each goes as its UTF-8 bytes. (Written plainly: the
// linker's script optimiser reads no newer forms.)
Module.preRun = (Module.preRun || []).concat(function() {
  for (var name in process.env) {
    if (name.indexOf('DEMO_') !== 0) continue;
    var bytes = Buffer.from(process.env[name], 'utf8');
    var text = '';
    for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
    Module.ENV[name] = text;
  }
});
