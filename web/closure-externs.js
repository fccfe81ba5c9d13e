/**
 * @fileoverview Browser names the game's own JS (EM_JS) uses that the minifier's bundled
 * declarations lack: without them it would rename the properties and break the calls.
 * @externs
 */

/** @type {!Storage} */
var localStorage;

/** @type {number} */
Navigator.prototype.maxTouchPoints;

/** @type {!LockManager} */
Navigator.prototype.locks;

/** @constructor */
function LockManager() {}

/**
 * @param {string} name
 * @param {!Object} options
 * @param {function(?): ?} callback
 * @return {!Promise<?>}
 */
LockManager.prototype.request = function(name, options, callback) {};
