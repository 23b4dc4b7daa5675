// The operator's settings beside the page (settings.json), fetched while the game
// downloads; the game merges them over its built-in values before it starts. No file
// there is the usual case.
const state = { done: false, found: false, text: '', error: '' };
globalThis.tidyshelfDeploySettings = state;
fetch('settings.json', { cache: 'no-cache' })
  .then(async (response) => {
    if (response.ok) {
      state.text = await response.text();
      state.found = true;
    } else if (response.status !== 404) {
      state.error = `HTTP ${response.status}`;
    }
  })
  .catch((e) => { state.error = String((e && e.message) || e); })
  .finally(() => { state.done = true; });
