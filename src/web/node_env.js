// The node program reads the game's own environment variables (DAZZLE_CACHE_DIR and the like)
// from the process, as the desktop program does; the rest of node's environment stays out.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (const name in process.env)
    if (name.startsWith('DAZZLE_')) ENV[name] = process.env[name];
}]);
