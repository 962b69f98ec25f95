// Runs a page's program under Node to the end of its start-up, with the
// page's drawing code (draw/, joined) recording each call in place of
// drawing, and prints the calls as JSON: the page draws its window with
// them before the program has arrived (draw/replay.js says how).
//   node recordwindow.js DRAW.js PROGRAM.js PROGRAM.wasm
'use strict';
const fs = require('fs');
const vm = require('vm');

const [drawing, program, binary] = process.argv.slice(2);
const fail = (why) => {
  process.stderr.write(`recordwindow: ${program}: ${why}\n`);
  process.exit(1);
};
// Every wait has a bound: a start-up takes milliseconds. The timer also
// keeps Node running until the start-up has ended, so that one that stops
// short fails here rather than printing nothing.
setTimeout(() => fail('its start-up did not end within 60 s'), 60000);

vm.runInThisContext(fs.readFileSync(drawing, 'utf8'), { filename: drawing });
const web = globalThis.web;
const calls = [];
let elements = 0;
web.call = (name, args) => {
  if (name === 'fontLoaded') return 1; // the page waits for the face
  // What the program read would be the page's answer at the time, which
  // a recording cannot give.
  if (web.queries.includes(name)) fail(`it read the page (${name}) during its start-up`);
  calls.push([name, ...args]);
  return name.startsWith('create') ? ++elements : undefined;
};

globalThis.Module = {
  instantiateWasm(imports, done) {
    WebAssembly.instantiate(fs.readFileSync(binary), imports)
      .then((made) => done(made.instance, made.module), (error) => fail(String(error)));
    return {};
  },
  print: (text) => process.stderr.write(`${text}\n`),
  printErr: (text) => process.stderr.write(`${text}\n`),
  onAbort: (what) => fail(`it ended: ${what}`),
  postRun: [() => {
    process.stdout.write(JSON.stringify(calls));
    process.exit(0);
  }],
};
vm.runInThisContext(fs.readFileSync(program, 'utf8'), { filename: program });
