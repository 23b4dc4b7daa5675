// Names the glue shares with the page's own scripts: the optimizer must leave them as they are.
var localStorage;
var tidyshelfNative = { send: function(objectName, method, text) {} };
var tidyshelfDevice = { pluginInstance: { versionName: '' } };
var tidyshelfCrypto = {};
// The browser test reads the audio contexts and what plays on them
// (AL.contexts[id].audioCtx, .sources); the test build hands it AL.
var tidyshelfAudioExtern_ = { contexts: {}, audioCtx: null, sources: {} };
