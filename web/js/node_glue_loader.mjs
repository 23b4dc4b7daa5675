// Lets node run a web test program: loads the crypto glue the page would load.
await import('./crypto_glue.js');
