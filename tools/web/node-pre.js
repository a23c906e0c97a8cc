// The unit tests under node: the machine's TMPDIR reaches the program (its environment is its own).
Module.preRun = (Module.preRun || []).concat([() => { ENV.TMPDIR = process.env.TMPDIR || '/tmp'; }]);
