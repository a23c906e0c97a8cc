// The page's sound. Browsers let a page make sound only from the player's first touch, click or key on, and
// iOS Safari only once a sound has started inside such an event: the sound context is made and unlocked there
// (the game opens its device once it exists, MixerLibrary::SoundAllowed). It runs at the game's own rate, so
// that the browser, off the page's thread, resamples what the game mixes to the device's rate.
//
// SDL's audio in a page plays through a ScriptProcessorNode, which browsers have deprecated. Where the browser
// has AudioWorklet, the context hands SDL a stand-in instead: each block SDL mixes on the page goes to an
// AudioWorkletNode, which plays it on the audio thread a few blocks behind and asks for the next block as it
// finishes one. Where it has none (an old browser, a page not served over https), SDL keeps its own node.
//
// While the page is hidden the context rests, once the game's fade-out has played.
mergeInto(LibraryManager.library, {
  $mergefallSound__deps: ['$autoResumeAudioContext', '$dynCall'],
  $mergefallSound__postset: 'mergefallSound.listen();',
  $mergefallSound: {
    // The game's own rate (AudioClip::SampleRate).
    rate: 22050,
    // Blocks queued ahead of the one playing (each MixerAudio's ChunkSize, 46 ms): a frame up to that long does not
    // leave the sound short, and a tap's sound follows the tap by 46 to 93 ms. Each block is a message of its own,
    // so smaller ones would cost the page more.
    ahead: 2,
    // Long enough for the game's fade when the page goes to the background (LoopPlayer::FadeSeconds).
    restAfter: 250,

    listen: function () {
      ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
        window.addEventListener(type, mergefallSound.unlock, true);
      });
      document.addEventListener('visibilitychange', mergefallSound.rest);
    },

    // In an event the browser counts as the player's (not a touch's start, not Escape): the context is made if
    // need be, and started.
    unlock: function () {
      if (navigator.userActivation && !navigator.userActivation.isActive)
        return;
      var SDL2 = Module['SDL2'] = Module['SDL2'] || {};
      if (!SDL2.audioContext)
        SDL2.audioContext = mergefallSound.make();
      var context = SDL2.audioContext;
      if (!context || context.state === 'running' || document.hidden)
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
      if (context.audioWorklet && typeof AudioWorkletNode === 'function')
        mergefallSound.useWorklet(context);
      return context;
    },

    rest: function () {
      var context = Module['SDL2'] && Module['SDL2'].audioContext;
      if (!context)
        return;
      clearTimeout(mergefallSound.resting);
      if (!document.hidden) {
        if (mergefallSound.rested)
          context.resume();
        mergefallSound.rested = false;
        return;
      }
      mergefallSound.resting = setTimeout(function () {
        if (document.hidden && context.state === 'running') {
          mergefallSound.rested = true;
          context.suspend();
        }
      }, mergefallSound.restAfter);
    },

    // The audio thread's side: blocks in, each one channel after another, played one after another and handed
    // back once played (silence while none is there).
    player: function () {
      class MergefallOutput extends AudioWorkletProcessor {
        constructor() {
          super();
          this.blocks = [];
          this.at = 0;
          this.port.onmessage = (event) => this.blocks.push(event.data);
        }
        process(inputs, outputs) {
          const out = outputs[0];
          for (let done = 0; done < out[0].length && this.blocks.length > 0;) {
            const block = this.blocks[0];
            const frames = block.length / out.length;
            const count = Math.min(out[0].length - done, frames - this.at);
            for (let c = 0; c < out.length; ++c)
              out[c].set(block.subarray(c * frames + this.at, c * frames + this.at + count), done);
            done += count;
            this.at += count;
            if (this.at === frames) {
              this.blocks.shift();
              this.at = 0;
              this.port.postMessage(block, [block.buffer]);
            }
          }
          return true;
        }
      }
      registerProcessor('mergefall-output', MergefallOutput);
    },

    useWorklet: function (context) {
      var code = '(' + mergefallSound.player.toString() + ')();';
      var url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
      var loaded = context.audioWorklet.addModule(url);
      var plain = context.createScriptProcessor;
      context.createScriptProcessor = function (frames, inputs, channels) {
        return mergefallSound.standIn(context, loaded, plain, frames, channels);
      };
    },

    // What SDL takes for its ScriptProcessorNode: it sets onaudioprocess, connects it and disconnects it.
    standIn: function (context, loaded, plain, frames, channels) {
      var node = null;
      var standIn = {
        onaudioprocess: null,
        connect: function (destination) {
          loaded.then(function () {
            if (standIn.closed)
              return;
            node = new AudioWorkletNode(context, 'mergefall-output',
              { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels] });
            node.port.onmessage = function (event) { fill(event.data); };
            node.connect(destination);
            for (var i = 0; i < mergefallSound.ahead; ++i)
              fill(new Float32Array(frames * channels));
          }, function () {
            if (standIn.closed)
              return;
            node = plain.call(context, frames, 0, channels);
            node.onaudioprocess = function (event) { standIn.onaudioprocess(event); };
            node.connect(destination);
          });
        },
        disconnect: function () {
          standIn.closed = true;
          if (!node)
            return;
          if (node.port)
            node.port.onmessage = null;
          node.onaudioprocess = null;
          node.disconnect();
        },
      };
      // SDL mixes the next block into BLOCK, which goes to the audio thread.
      function fill(block) {
        if (standIn.closed)
          return;
        standIn.onaudioprocess({ outputBuffer: { numberOfChannels: channels, length: frames,
          getChannelData: function (c) { return block.subarray(c * frames, (c + 1) * frames); } } });
        node.port.postMessage(block, [block.buffer]);
      }
      return standIn;
    },
  },

  mergefall_audio_support__deps: ['$mergefallSound'],
  mergefall_audio_support: function () {},
});
