// SDL's audio in a page calls these helpers of emscripten's from its own JavaScript, which does not bring
// them in; a function of ours that needs them does (linked in by Web.cmake).
mergeInto(LibraryManager.library, {
  mergefall_audio_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  mergefall_audio_support: function () {},
});
