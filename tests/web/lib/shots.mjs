// Screenshots compared colour by colour in a browser page (which decodes and scales PNGs).

// WEB and NATIVE (PNG buffers) at WIDTH x HEIGHT, NATIVE scaled down smoothly: the mean
// difference a colour channel, the spread of WEB's channels around their mean (a blank picture
// has none), and for each of COLOURS ([r, g, b]) how many of WEB's pixels are within TOLERANCE
// of it in every channel.
export function compareShots(page, web, native, { width, height, colours = [], tolerance = 8 }) {
  return page.evaluate(async ([a, b, w, h, wanted, near]) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(w, h);
      const g = canvas.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(image, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const [mine, theirs] = [await pixels(a), await pixels(b)];
    const channels = (mine.length / 4) * 3;
    let sum = 0;
    for (let i = 0; i < mine.length; ++i) if (i % 4 !== 3) sum += mine[i];
    const mean = sum / channels;
    let diff = 0;
    let dev = 0;
    for (let i = 0; i < mine.length; ++i) {
      if (i % 4 === 3) continue;
      diff += Math.abs(mine[i] - theirs[i]);
      dev += Math.abs(mine[i] - mean);
    }
    const counts = wanted.map(([r, g, bl]) => {
      let n = 0;
      for (let i = 0; i < mine.length; i += 4) {
        if (Math.abs(mine[i] - r) <= near && Math.abs(mine[i + 1] - g) <= near && Math.abs(mine[i + 2] - bl) <= near) ++n;
      }
      return n;
    });
    return { difference: diff / channels, spread: dev / channels, counts };
  }, [web.toString('base64'), native.toString('base64'), width, height, colours, tolerance]);
}
