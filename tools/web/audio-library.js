// The page's sound. Browsers let a page make sound only from the player's first touch, click or key on, and
// iOS Safari only once a sound has started inside such an event: the sound context is made and unlocked there
// (the game opens its device once it exists, SoundDevice::Allowed). It runs at the game's own rate, so that the
// browser, off the page's thread, resamples what the game mixes to the device's rate.
//
// Where the browser has AudioWorklet, the sound is made on the audio thread: the worklet runs the game's sound
// thread (app/sound-thread.cpp, packed with the assets as /sound-thread.wasm), which makes the effects and the
// music and mixes them; the game (WorkletAudio) only says what to play, so that the page's main thread does
// nothing for sound while nothing is started. Where it has none (an old browser, a page
// not served over https), SDL2_mixer mixes on the page through SDL's own ScriptProcessorNode.
//
// The context rests while the page is hidden, and while the game has both sound and music off, once the game's
// fade-out has played; it wakes when the page is shown or either is switched on.
mergeInto(LibraryManager.library, {
  $mergefallSound__deps: ['$autoResumeAudioContext', '$dynCall', '$FS'],
  $mergefallSound__postset: 'mergefallSound.listen();',
  $mergefallSound: {
    // The game's own rate (AudioClip::SampleRate).
    rate: 22050,
    // Long enough for the game's fade when the page goes to the background (Fade::Seconds).
    restAfter: 250,
    // The game wants to be heard (SoundDevice::Rest).
    wanted: true,
    // How the sound is made, once the context knows: 'worklet' or 'plain'.
    path: undefined,

    listen: function () {
      ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
        window.addEventListener(type, mergefallSound.unlock, true);
      });
      document.addEventListener('visibilitychange', mergefallSound.settle);
      Module['mergefallSound'] = mergefallSound;
    },

    // In an event the browser counts as the player's (not a touch's start, not Escape): the context is made if
    // need be, and started unless the game has nothing to be heard.
    unlock: function () {
      if (navigator.userActivation && !navigator.userActivation.isActive)
        return;
      var SDL2 = Module['SDL2'] = Module['SDL2'] || {};
      if (!SDL2.audioContext)
        SDL2.audioContext = mergefallSound.make();
      var context = SDL2.audioContext;
      if (!context || context.state === 'running' || document.hidden || (mergefallSound.started && !mergefallSound.wanted))
        return;
      context.resume();
      // iOS Safari starts its output only for a sound started inside the event: one silent frame does.
      var silence = context.createBufferSource();
      silence.buffer = context.createBuffer(1, 1, context.sampleRate);
      silence.connect(context.destination);
      silence.start(0);
    },

    make: function () {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context)
        return undefined;
      var context;
      try {
        context = new Context({ sampleRate: mergefallSound.rate, latencyHint: 'interactive' });
      } catch (e) {
        context = new Context();
      }
      // Whoever starts it (the page resumes it at a tap too), the context rests again if it should.
      context.onstatechange = function () {
        if (context.state === 'running')
          mergefallSound.started = true;
        mergefallSound.settle();
      };
      // The sound thread makes samples at the game's rate only.
      if (!context.audioWorklet || typeof AudioWorkletNode !== 'function' || context.sampleRate !== mergefallSound.rate) {
        mergefallSound.path = 'plain';
        return context;
      }
      var code = '(' + mergefallSound.thread.toString() + ')();';
      var url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
      context.audioWorklet.addModule(url).then(function () {
        mergefallSound.path = 'worklet';
      }, function (error) {
        console.warn('mergefall: sound mixed on the page, the AudioWorklet did not load: ' + error);
        mergefallSound.path = 'plain';
      });
      return context;
    },

    // The context runs while the page is shown and the game has something to be heard; otherwise it rests, once
    // the fade-out has played.
    settle: function () {
      var context = Module['SDL2'] && Module['SDL2'].audioContext;
      if (!context)
        return;
      clearTimeout(mergefallSound.resting);
      if (mergefallSound.wanted && !document.hidden) {
        if (mergefallSound.rested && context.state === 'suspended')
          context.resume();
        mergefallSound.rested = false;
        return;
      }
      mergefallSound.resting = setTimeout(function () {
        if ((!mergefallSound.wanted || document.hidden) && context.state === 'running') {
          mergefallSound.rested = true;
          context.suspend();
        }
      }, mergefallSound.restAfter);
    },

    // The game's questions and orders (SoundDevice, WorkletAudio).
    allowed: function () {
      return Boolean(Module['SDL2'] && Module['SDL2'].audioContext && mergefallSound.path);
    },
    hasWorklet: function () {
      return mergefallSound.path === 'worklet';
    },
    want: function (wanted) {
      mergefallSound.wanted = wanted;
      mergefallSound.settle();
    },
    open: function () {
      var context = Module['SDL2'].audioContext;
      var node = new AudioWorkletNode(context, 'mergefall-sound', { numberOfInputs: 0, numberOfOutputs: 1,
        outputChannelCount: [1], processorOptions: { program: FS.readFile('/sound-thread.wasm') } });
      node.port.onmessage = function (event) {
        console.warn('mergefall: no sound, ' + event.data);
      };
      node.connect(context.destination);
      mergefallSound.node = node;
    },
    close: function () {
      var node = mergefallSound.node;
      mergefallSound.node = undefined;
      if (!node)
        return;
      node.port.onmessage = null;
      node.disconnect();
    },
    say: function (message) {
      if (mergefallSound.node)
        mergefallSound.node.port.postMessage(message);
    },

    // The audio thread's side: the game's sound thread, instantiated from its program's bytes, told what to play
    // as the page says it (what the page says before it is ready waits), and asked for each block the context
    // plays.
    thread: function () {
      class MergefallSound extends AudioWorkletProcessor {
        constructor(options) {
          super();
          this.waiting = [];
          this.port.onmessage = (event) => {
            if (this.program)
              this.obey(event.data);
            else
              this.waiting.push(event.data);
          };
          // The program asks nothing of its host but to hear when its memory grows, and to end on a fault.
          const host = { env: { emscripten_notify_memory_growth: () => {} },
            wasi_snapshot_preview1: { proc_exit: (status) => { throw new Error('the sound thread ended: ' + status); } } };
          WebAssembly.instantiate(options.processorOptions.program, host).then(({ instance }) => {
            this.program = instance.exports;
            if (this.program._initialize)
              this.program._initialize();
            this.waiting.forEach((message) => this.obey(message));
            this.waiting = [];
          }, (error) => this.port.postMessage(String(error)));
        }
        // Writes NAME in where the program reads a sound's name.
        name(name) {
          const bytes = new Uint8Array(this.program.memory.buffer, this.program.mergefall_name(name.length), name.length);
          for (let i = 0; i < name.length; ++i)
            bytes[i] = name.charCodeAt(i);
        }
        obey([order, what]) {
          const program = this.program;
          if (order === 'play') {
            this.name(what);
            program.mergefall_play();
          } else if (order === 'hush') {
            program.mergefall_hush();
          } else if (order === 'loop') {
            this.name(what);
            program.mergefall_start_loop();
          } else if (order === 'stop') {
            program.mergefall_stop_loop();
          } else if (order === 'hold') {
            program.mergefall_hold_loop(what ? 1 : 0);
          }
        }
        process(inputs, outputs) {
          const out = outputs[0][0];
          if (this.program) {
            const at = this.program.mergefall_render(out.length);
            const memory = this.program.memory.buffer;
            if (!this.made || this.made.buffer !== memory || this.made.byteOffset !== at || this.made.length !== out.length)
              this.made = new Float32Array(memory, at, out.length);
            out.set(this.made);
          }
          return true;
        }
      }
      registerProcessor('mergefall-sound', MergefallSound);
    },
  },

  mergefall_audio_support__deps: ['$mergefallSound'],
  mergefall_audio_support: function () {},
});
