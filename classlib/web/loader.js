// The program's loader: the start of the program's script, inside the
// function the page runs once its window is drawn (web.later), before the
// script Emscripten emitted, in whose scope it runs (`abort`, the run
// dependencies, `wasmMemory`). makepage.py puts it there with
//   var Module = loadProgram(PACKED, FACE);
// PACKED being the WebAssembly as base64 of its raw deflate, and FACE the
// design face as a CSS font ("11px Tahoma").
//
// The WebAssembly is given to the script as bytes, so that it fetches
// nothing, and deflated, since its base64 defeats a server's own
// compression: decoded natively where the browser can (a byte at a time
// through a callback costs a frame), inflated by the browser's own stream
// and compiled while the script after it is read (a browser without the
// stream fails as a failed compile does). The design face is read
// meanwhile, and the program starts once it is ready, so that every label
// is measured in it from the first picture on.
function loadProgram(text, face) {
  var bytes;
  if (Uint8Array.fromBase64) bytes = Uint8Array.fromBase64(text);
  else {
    var raw = atob(text);
    bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  }
  var compiled;
  try {
    compiled = new Response(new Blob([bytes]).stream()
      .pipeThrough(new DecompressionStream('deflate-raw'))).arrayBuffer();
  } catch (e) {
    compiled = Promise.reject(e);
  }
  compiled = compiled.then(function (wasm) { return WebAssembly.compile(wasm); });
  var faceRead = document.fonts.load(face).catch(function () {});
  return {
    instantiateWasm: function (imports, done) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports)
          .then(function (instance) { done(instance, module); });
      }).catch(function (e) { abort(e); });
      return {};
    },
    preRun: [function () {
      addRunDependency('font');
      faceRead.then(function () { removeRunDependency('font'); });
    }],
  };
}
// The program's memory, which its own scope hides, told for a soak to
// watch.
web.programBytes = function () { return wasmMemory.buffer.byteLength; };
