// The page around the game: loads it behind a "Play" splash, starts it on
// the first tap or key (which lets the browser play sound and go
// fullscreen; that press is the splash's alone), turns on TV mode for
// television browsers, pauses a running level when the page is hidden, shows
// the splash again when the player leaves the game from its menu, and makes
// the site work offline.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var splash = document.getElementById('splash');
  var play = document.getElementById('play');
  var status = document.getElementById('status');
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
    setStatus: function (text) {
      if (text && !started) {
        status.textContent = text.replace(/\.\.\.\s*\((\d+)\/(\d+)\)/, function (all, got, total) {
          return '\u2026 ' + Math.floor((100 * got) / total) + '%';
        });
      }
    },
    onRuntimeInitialized: function () {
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

  // Leaving the page pauses a running level, as losing the window's focus does.
  document.addEventListener('visibilitychange', function () {
    var hidden = window.Module._velmora_page_hidden;
    if (document.visibilityState === 'hidden' && started && !aside && hidden) {
      hidden();
    }
  });

  // No long-press menu, no pinch zoom, no scrolling: every touch belongs to the game.
  ['touchstart', 'touchmove', 'gesturestart', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (event) {
      // Behind a left splash a tap must still reach Play.
      if (event.target === canvas || (started && !aside)) {
        event.preventDefault();
      }
    }, { passive: false });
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
