// The page around the game: downloads it behind a "Play" splash with a bar,
// starts it on the first tap or key (which lets the browser play sound and
// go fullscreen; that press is the splash's alone), turns on TV mode for
// television browsers, pauses a running level when the page is hidden or the
// phone is held upright, lets go of the on-screen controls when a touch is
// cancelled, offers to install the game where the browser can, shows the
// splash again when the player leaves the game from its menu, and makes the
// site work offline.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var splash = document.getElementById('splash');
  var play = document.getElementById('play');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var install = document.getElementById('install');
  var started = false;
  // The player left the game for the splash (the menu's "Leave the game?"):
  // the game waits behind it, paused, until Play calls it back.
  var aside = null;

  // Browsers of television sets and TV sticks name themselves in the user agent.
  var TV_AGENTS = /SMART-TV|SmartTV|Tizen|Web0S|webOS|NetCast|HbbTV|BRAVIA|GoogleTV|Android TV|AFT[A-Z]|CrKey|Roku|Viera|AppleTV|Opera TV|PhilipsTV|VIDAA/i;

  // ?tv=1 turns TV mode on, ?tv=0 off; otherwise the user agent decides.
  function tvMode() {
    var asked = new URLSearchParams(window.location.search).get('tv');
    if (asked === '1') {
      return true;
    }
    if (asked === '0') {
      return false;
    }
    return TV_AGENTS.test(navigator.userAgent);
  }

  // ?level=N starts in level N (1 to 20), as --level does, and ?replay=N
  // plays level N's stored proof run; nothing else of the address reaches
  // the game.
  function levelNumber(text) {
    return text && /^([1-9]|1[0-9]|20)$/.test(text) ? text : null;
  }

  function gameArguments() {
    var query = new URLSearchParams(window.location.search);
    var args = tvMode() ? ['--tv'] : [];
    var level = levelNumber(query.get('level'));
    var replay = levelNumber(query.get('replay'));
    if (replay) {
      args.push('--replay', '/assets/replays/level' + (replay.length === 1 ? '0' : '') + replay + '.replay');
    } else if (level) {
      args.push('--level', level);
    }
    return args;
  }

  // The game's log lines come on its error stream; only its failures are errors here.
  function printError(text) {
    if (/^velmora: |^\[velmora error\]/.test(text)) {
      console.error(text);
    } else if (/^\[velmora info\]/.test(text)) {
      console.log(text);
    } else {
      console.warn(text);
    }
  }

  function showEnd(text) {
    document.body.classList.remove('playing');
    status.textContent = text;
    play.hidden = true;
    splash.hidden = false;
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    print: function (text) { console.log(text); },
    printErr: printError,
    onRuntimeInitialized: function () {
      loading.hidden = true;
      status.textContent = tvMode() ? 'Press OK to play' : '';
      play.disabled = false;
      play.focus();
    },
    onExit: function () { showEnd('The game has ended. Reload the page to play again.'); },
    onAbort: function (what) {
      console.error('velmora: the game stopped: ' + what);
      showEnd('The game stopped unexpectedly. Reload the page to play again.');
    },
  };

  function enterFullscreen() {
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) {
      return;
    }
    try {
      var asked = request.call(page, { navigationUI: 'hide' });
      if (asked && asked.then) {
        // Phones turn to landscape only in fullscreen; elsewhere the lock is refused.
        asked.then(function () {
          if (screen.orientation && screen.orientation.lock) {
            return screen.orientation.lock('landscape');
          }
        }).catch(function () {});
      }
    } catch (e) {
      // A browser without fullscreen plays in the page.
    }
  }

  function start() {
    if (aside) {
      comeBack();
      return;
    }
    if (started || play.disabled) {
      return;
    }
    started = true;
    enterFullscreen();
    splash.hidden = true;
    document.body.classList.add('playing');
    canvas.focus();
    // Within the tap, so the game's sound device may start playing at once.
    window.Module.callMain(gameArguments());
  }

  // The game's sound, as SDL keeps it: quiet behind the splash.
  function gameSound(on) {
    var sdl = window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context) {
      (on ? context.resume() : context.suspend()).catch(function () {});
    }
  }

  // The game's quit, on a page: back to the splash, the game paused behind
  // it until `comeBack` is called.
  window.Module.leaveGame = function (comeBack) {
    aside = comeBack;
    gameSound(false);
    document.body.classList.remove('playing');
    status.textContent = tvMode() ? 'Press OK to play' : '';
    splash.hidden = false;
    if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
    play.focus();
  };

  function comeBack() {
    var resume = aside;
    aside = null;
    enterFullscreen();
    splash.hidden = true;
    document.body.classList.add('playing');
    canvas.focus();
    gameSound(true);
    resume();
  }

  play.addEventListener('click', start);

  // A TV remote's Back key has codes of its own; the game hears Escape.
  var REMOTE_BACK = { 10009: true, 461: true };
  window.addEventListener('keydown', function (event) {
    if (!started || aside) {
      // Keys on the splash are the splash's: the press that starts the game
      // must not also reach it (the consent screen would take it), and the
      // game behind a left splash hears nothing. A TV's Back does what the
      // browser does with it.
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        event.stopImmediatePropagation();
        start();
      } else if (aside) {
        event.stopImmediatePropagation();
      }
      return;
    }
    if (REMOTE_BACK[event.keyCode] || event.key === 'GoBack' || event.key === 'BrowserBack') {
      event.preventDefault();
      var escape = { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true };
      window.dispatchEvent(new KeyboardEvent('keydown', escape));
      window.setTimeout(function () {
        window.dispatchEvent(new KeyboardEvent('keyup', escape));
      }, 50);
    }
  }, true);

  // Calls one of the game's page entries (main_loop.cpp) once it runs; a
  // game waiting behind a left splash is paused already and hears nothing.
  function tellGame(entry) {
    var call = window.Module['_' + entry];
    if (started && !aside && call) {
      call();
    }
  }

  // Leaving the page pauses a running level, as losing the window's focus does.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      tellGame('velmora_page_hidden');
    }
  });

  // A phone or tablet held upright is asked to turn, and the level waits
  // under the cover, paused as on a hidden page.
  var upright = window.matchMedia('(orientation: portrait) and (max-width: 900px) and (pointer: coarse)');
  function followOrientation() {
    document.body.classList.toggle('upright', upright.matches);
    if (upright.matches) {
      tellGame('velmora_page_hidden');
    }
  }
  if (upright.addEventListener) {
    upright.addEventListener('change', followOrientation);
  } else {
    upright.addListener(followOrientation);
  }
  document.body.classList.toggle('upright', upright.matches);

  // A touch the system takes over (a gesture from the screen's edge) ends
  // with touchcancel: every on-screen control lets go, and nothing is clicked.
  // Heard before the game's own handler on the canvas, which only lifts the fingers.
  window.addEventListener('touchcancel', function () {
    tellGame('velmora_touch_cancelled');
  }, true);

  // A touch the browser already scrolls with cannot be cancelled, and asking
  // only fills the console; so every handler below, the game's own included,
  // calls preventDefault only where it acts.
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (name) {
    window.addEventListener(name, function (event) {
      if (!event.cancelable) {
        Object.defineProperty(event, 'preventDefault', { value: function () {} });
      }
    }, { capture: true, passive: true });
  });

  // The page going away ends the game as a quit would: a won run's candies
  // are added before the page goes.
  window.addEventListener('pagehide', function () {
    tellGame('velmora_page_leaving');
  });

  // No long-press menu, no pinch zoom, no scrolling: every touch belongs to the game.
  ['touchstart', 'touchmove', 'gesturestart', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (event) {
      // Behind a left splash a tap must still reach Play.
      if ((event.target === canvas || (started && !aside)) && event.cancelable) {
        event.preventDefault();
      }
    }, { passive: false });
  });

  // The browser offers to install the site as an app: an Install button on
  // the splash asks it to, and goes once the game is installed.
  var installOffer = null;
  window.addEventListener('beforeinstallprompt', function (event) {
    event.preventDefault();
    installOffer = event;
    install.hidden = false;
  });
  install.addEventListener('click', function () {
    if (!installOffer) {
      return;
    }
    var offer = installOffer;
    offer.prompt();
    offer.userChoice.then(function (choice) {
      if (choice.outcome === 'accepted') {
        installOffer = null;
        install.hidden = true;
      }
    }).catch(function () {});
  });
  window.addEventListener('appinstalled', function () {
    installOffer = null;
    install.hidden = true;
  });

  // The game (velmora.wasm) and its data (velmora.data) are fetched here with
  // one bar for both; velmora.js then finds them in Module and fetches nothing.
  // The sizes are the build's (cmake/web_site.cmake writes them in), so the
  // bar is right whether the host sends the files compressed or not.
  var DOWNLOAD = { 'velmora.wasm': @VELMORA_WASM_BYTES@, 'velmora.data': @VELMORA_DATA_BYTES@ };
  var fetched = 0;
  var total = DOWNLOAD['velmora.wasm'] + DOWNLOAD['velmora.data'];

  function showProgress(bytes) {
    fetched += bytes;
    var percent = Math.min(100, Math.floor((100 * fetched) / total));
    loading.firstElementChild.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    status.textContent = 'Loading\u2026 ' + percent + '%';
  }

  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) {
        throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      }
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          showProgress(buffer.byteLength);
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var whole = new Uint8Array(length);
            var at = 0;
            parts.forEach(function (part) {
              whole.set(part, at);
              at += part.length;
            });
            return whole.buffer;
          }
          parts.push(step.value);
          length += step.value.length;
          showProgress(step.value.length);
          return next();
        });
      }
      return next();
    });
  }

  Promise.all([download('velmora.wasm'), download('velmora.data')]).then(function (files) {
    window.Module.wasmBinary = files[0];
    window.Module.getPreloadedPackage = function (name) {
      return /velmora\.data$/.test(name) ? files[1] : null;
    };
    var script = document.createElement('script');
    script.src = 'velmora.js';
    script.onerror = function () {
      showEnd('The game could not be loaded. Check the connection and reload the page.');
    };
    document.body.appendChild(script);
  }).catch(function (error) {
    console.warn('velmora: the download failed: ' + error);
    loading.hidden = true;
    showEnd('The game could not be downloaded. Check the connection and reload the page.');
  });

  // The service worker keeps the whole site, so the game starts offline.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service_worker.js').catch(function (error) {
        console.warn('velmora: no offline copy: ' + error);
      });
    });
  }
})();
