// The web host's JavaScript side: the calls that host_calls.h declares,
// linked into the program with --js-library. In the page (Module.page is
// set) the console is the page's pane, the keys are its Esc key and the stop
// request its Stop button, and a run gives its exit code back by throwing
// {varnholdExitCode} to the page's call; under node they are the process's
// standard handles and its exit.

mergeInto(LibraryManager.library, {
  $VarnholdHost: {
    keys: [],               // key codes waiting, the oldest first
    stopRequested: false,   // the page's Stop button was pressed in this run
    lastYield: 0,           // performance.now() when the run last gave the page its turn
    sliceMs: 15,            // how long the run goes on between two turns of the page

    takeKey: function() {
      return VarnholdHost.keys.length > 0 ? VarnholdHost.keys.shift() : -1;
    },

    // Under node: every byte of the file that standard input is, at the
    // start of the run, as keys; nothing from a terminal, a pipe or a device.
    readNodeKeys: function() {
      var fs = require('fs');
      try {
        if (!fs.fstatSync(0).isFile()) return [];
        return Array.from(fs.readFileSync(0));
      } catch (e) {
        return [];
      }
    },

    // Under node, an I/O result code for a failed write's error.
    nodeWriteCode: function(error) {
      if (error.code === 'ENOSPC' || error.code === 'EFBIG') return 101;  // the disk is full
      if (error.code === 'EPIPE') return 160;  // write fault: the reader went away
      if (error.code === 'EBADF') return 6;    // invalid handle
      return 162;                              // general failure
    },

    // The page's turn: it runs its tasks (its drawing, the Stop button, keys)
    // and then the run goes on. A message to itself rather than a timeout,
    // which the browser would hold back by some milliseconds; through one
    // channel kept for the module's life. (The browser still draws its
    // frames, and takes its input, between such messages.)
    channel: null,
    goOn: null,
    giveThePageItsTurn: function(goOn) {
      if (VarnholdHost.channel === null) {
        VarnholdHost.channel = new MessageChannel();
        VarnholdHost.channel.port1.onmessage = function() {
          var then = VarnholdHost.goOn;
          VarnholdHost.goOn = null;
          then();
        };
      }
      VarnholdHost.goOn = goOn;
      VarnholdHost.channel.port2.postMessage(null);
    },
  },

  $VarnholdHost__deps: ['$MEMFS'],
  $VarnholdHost__postset:
      'Module["pressKey"] = function(code) { VarnholdHost.keys.push(code); };' +
      'Module["requestStop"] = function() { VarnholdHost.stopRequested = true; };' +
      // The page's files are held in memory by emscripten's MEMFS, which
      // grows a file by an eighth at a time past 1 MiB, copying it whole
      // each time: the table of a large user log would be copied some
      // thirty times over. The page says how large the run's table is to
      // be (Module.page.tableSize), and the file that grows is given that
      // room at once: only the table grows in a run.
      'var varnholdGrowFile = MEMFS.expandFileStorage;' +
      'MEMFS.expandFileStorage = function(node, capacity) {' +
      '  var page = Module["page"];' +
      '  if (page && page.tableSize > capacity) capacity = page.tableSize;' +
      '  varnholdGrowFile(node, capacity);' +
      '};',

  varnhold_host_start__deps: ['$VarnholdHost'],
  varnhold_host_start: function() {
    VarnholdHost.stopRequested = false;
    VarnholdHost.lastYield = performance.now();
    VarnholdHost.keys = Module['page'] ? [] : VarnholdHost.readNodeKeys();
  },

  varnhold_host_write__deps: ['$VarnholdHost'],
  varnhold_host_write: function(stream, bytes, size) {
    if (Module['page']) {
      Module['page'].write(stream, HEAPU8.subarray(bytes, bytes + size));
      return 0;
    }
    var fs = require('fs');
    var done = 0;
    while (done < size) {
      try {
        done += fs.writeSync(stream, HEAPU8, bytes + done, size - done);
      } catch (e) {
        if (e.code !== 'EAGAIN') return VarnholdHost.nodeWriteCode(e);
      }
    }
    return 0;
  },

  varnhold_host_clear_screen: function() {
    if (Module['page']) Module['page'].clear();
  },

  varnhold_host_key__deps: ['$VarnholdHost'
#if ASYNCIFY
    , '$Asyncify'
#endif
  ],
  varnhold_host_key: function() {
#if ASYNCIFY
    // A yield sets the run's stack aside and takes it up again by calling
    // this once more, in the middle of the rewind, which must then yield
    // again to end it.
    if (Asyncify.state === Asyncify.State.Rewinding ||
        (Module['page'] && performance.now() - VarnholdHost.lastYield >= VarnholdHost.sliceMs)) {
      return Asyncify.handleSleep(function(wakeUp) {
        VarnholdHost.giveThePageItsTurn(function() {
          VarnholdHost.lastYield = performance.now();
          wakeUp(VarnholdHost.takeKey());
        });
      });
    }
#endif
    return VarnholdHost.takeKey();
  },

  varnhold_host_stop_requested__deps: ['$VarnholdHost'],
  varnhold_host_stop_requested: function() {
    return VarnholdHost.stopRequested ? 1 : 0;
  },

  varnhold_host_lines_may_go_unseen: function() {
    if (Module['page']) return 0;
    var fs = require('fs');
    try {
      if (require('tty').isatty(1)) return 0;
      var out = fs.fstatSync(1), err = fs.fstatSync(2);
      return out.dev === err.dev && out.ino === err.ino ? 0 : 1;
    } catch (e) {
      return 1;
    }
  },

  varnhold_host_end: function(code) {
    if (!Module['page']) process.exit(code);
    throw {varnholdExitCode: code};
  },
});
