// The browser's own SVG rasteriser for the program's pictures (PageRasters.cpp): each picture is
// decoded as an image, rasterised at the size asked for by createImageBitmap, read back into
// pixels in a worker (on the page itself where a worker cannot draw) and copied into the surface
// the program gives for it. The pictures a frame waits for go first, a few at once; the
// background's one at a time when the page is idle, so that they seldom take from a frame.
mergeInto(LibraryManager.library, {
  vorrel_rasters_start__deps: ['$dynCall'],
  vorrel_rasters_start: function (owner, pixelsFor, done) {
    // Enough to keep the browser's decoder busy without holding every picture's pixels at once.
    const URGENT_AT_ONCE = 6;
    const queue = []; // asked for and not begun: the urgent ones first
    const begun = new Set(); // job ids
    const urgentBegun = new Set();
    let idleAsked = false;

    const whenIdle = typeof requestIdleCallback === 'function'
      ? (callback) => requestIdleCallback(callback, { timeout: 500 })
      : (callback) => setTimeout(callback, 50);

    // Drawing a bitmap and reading it back takes a large picture's time away from the frames:
    // a worker does it where it can.
    const readers = new Map(); // job id: [resolve, reject]
    let worker = null;
    if (typeof OffscreenCanvas === 'function' && typeof Worker === 'function') {
      const source = `onmessage = (event) => {
        const { id, bitmap } = event.data;
        try {
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext('2d', { willReadFrequently: true });
          context.drawImage(bitmap, 0, 0);
          bitmap.close();
          const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
          postMessage({ id, pixels }, [pixels.buffer]);
        } catch (error) {
          postMessage({ id, error: String(error) });
        }
      };`;
      try {
        worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
        worker.onmessage = (event) => {
          const [resolve, reject] = readers.get(event.data.id);
          readers.delete(event.data.id);
          if (event.data.error) reject(new Error(event.data.error));
          else resolve(event.data.pixels);
        };
      } catch (error) {
        worker = null;
      }
    }
    function readHere(bitmap) {
      const canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      if (bitmap.close) bitmap.close();
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    }
    function read(id, bitmap) {
      if (!worker) return readHere(bitmap);
      return new Promise((resolve, reject) => {
        readers.set(id, [resolve, reject]);
        worker.postMessage({ id, bitmap }, [bitmap]);
      });
    }

    async function rasterise(job) {
      const url = URL.createObjectURL(new Blob([job.bytes], { type: 'image/svg+xml' }));
      try {
        const image = new Image();
        image.src = url;
        await image.decode();
        // The part of the picture (in its own pixels) the raster shows: a little more than the
        // whole where a side is not a whole number of pixels, transparent beyond the picture.
        const bitmap = await createImageBitmap(image, 0, 0, job.shownWidth, job.shownHeight,
          { resizeWidth: job.width, resizeHeight: job.height });
        return await read(job.id, bitmap);
      } finally {
        URL.revokeObjectURL(url);
      }
    }

    function report(id, error) {
      let message = 0;
      if (error) {
        const size = lengthBytesUTF8(error) + 1;
        message = _malloc(size);
        stringToUTF8(error, message, size);
      }
      dynCall('viii', done, [owner, id, message]);
      if (message) _free(message);
    }

    async function run(job) {
      begun.add(job.id);
      if (job.urgent) urgentBegun.add(job.id);
      let pixels = null;
      let error = '';
      try {
        pixels = await rasterise(job);
        if (pixels.length !== job.width * job.height * 4) throw new Error('a raster of another size');
      } catch (failure) {
        error = 'the browser could not draw it (' + ((failure && failure.message) || failure) + ')';
      }
      if (owner) {
        const at = pixels ? dynCall('iiiii', pixelsFor, [owner, job.id, job.width, job.height]) : 0;
        if (at) HEAPU8.set(pixels, at);
        report(job.id, error);
      }
      begun.delete(job.id);
      urgentBegun.delete(job.id);
      pump();
    }

    function pump() {
      while (queue.length && queue[0].urgent && begun.size < URGENT_AT_ONCE) run(queue.shift());
      if (queue.length && !queue[0].urgent && begun.size === 0 && !idleAsked) {
        idleAsked = true;
        whenIdle(() => {
          idleAsked = false;
          if (queue.length && !queue[0].urgent && begun.size === 0) run(queue.shift());
          pump();
        });
      }
    }

    function queued(id) {
      return queue.findIndex((job) => job.id === id);
    }

    Module.vorrelRasters = {
      ask(job) {
        const firstLater = queue.findIndex((other) => !other.urgent);
        if (job.urgent && firstLater >= 0) queue.splice(firstLater, 0, job);
        else queue.push(job);
        pump();
      },
      hurry(id) {
        const at = queued(id);
        if (at < 0) return;
        const [job] = queue.splice(at, 1);
        job.urgent = true;
        this.ask(job);
      },
      // True when the job had not begun: it never will.
      forget(id) {
        const at = queued(id);
        if (at >= 0) queue.splice(at, 1);
        return at >= 0;
      },
      stop() {
        owner = 0;
        queue.length = 0;
      },
      // Pictures a frame waits for that are not handed in yet.
      waitedFor: () => queue.filter((job) => job.urgent).length + urgentBegun.size,
    };
  },

  vorrel_rasters_ask: function (id, bytes, length, width, height, shownWidth, shownHeight, urgent) {
    Module.vorrelRasters.ask({
      id, bytes: HEAPU8.slice(bytes, bytes + length), width, height, shownWidth, shownHeight, urgent: !!urgent,
    });
  },
  vorrel_rasters_hurry: function (id) {
    Module.vorrelRasters.hurry(id);
  },
  vorrel_rasters_forget: function (id) {
    return Module.vorrelRasters.forget(id) ? 1 : 0;
  },
  vorrel_rasters_stop: function () {
    Module.vorrelRasters.stop();
  },
});
