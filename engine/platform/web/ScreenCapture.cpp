#include "engine/platform/ScreenCapture.h"

#include <emscripten.h>

#include <optional>

#include "engine/platform/MainLoop.h"
#include "engine/render/PngFile.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
// The browser's captures, by number: each a snapshot of the canvas taken at once, encoded as PNG by a worker of
// the page's own (OffscreenCanvas), its state 0 while encoding, 1 when its bytes are in, 2 when it failed. A share
// of a file still being encoded waits for its bytes (SystemShare).
EM_JS(int, StartCanvasCapture, (const char* file, int x, int y, int width, int height), {
    if (typeof OffscreenCanvas === 'undefined' || typeof createImageBitmap === 'undefined' ||
        typeof Worker === 'undefined' || !Module['canvas'])
        return 0;
    const captures = Module['mergefallCaptures'] || (Module['mergefallCaptures'] = { next: 1, all: new Map() });
    if (!captures.worker) {
        const encoder = 'onmessage = async (event) => { const { id, bitmap } = event.data; try { ' +
            'const canvas = new OffscreenCanvas(bitmap.width, bitmap.height); ' +
            'canvas.getContext("bitmaprenderer").transferFromImageBitmap(bitmap); ' +
            'const blob = await canvas.convertToBlob({ type: "image/png" }); ' +
            'postMessage({ id, bytes: await blob.arrayBuffer() }); } catch (error) { postMessage({ id, bytes: null }); } };';
        try {
            captures.worker = new Worker(URL.createObjectURL(new Blob([encoder], { type: 'text/javascript' })));
        } catch (error) {
            return 0;
        }
        captures.worker.onmessage = (event) => {
            const capture = captures.all.get(event.data.id);
            if (capture)
                capture.finish(event.data.bytes ? new Uint8Array(event.data.bytes) : null);
        };
    }
    const id = captures.next++;
    const capture = { file: UTF8ToString(file), state: 0, bytes: null };
    capture.done = new Promise((resolve) => {
        capture.finish = (bytes) => {
            capture.bytes = bytes;
            capture.state = bytes ? 1 : 2;
            resolve(bytes);
        };
    });
    captures.all.set(id, capture);
    // The snapshot is the canvas as this frame drew it, taken now; the rest happens off this frame.
    createImageBitmap(Module['canvas'], x, y, width, height)
        .then((bitmap) => captures.worker.postMessage({ id, bitmap }, [bitmap]), () => capture.finish(null));
    return id;
});

EM_JS(int, CanvasCaptureState, (int id), {
    const capture = Module['mergefallCaptures'].all.get(id);
    return capture ? capture.state : 2;
});

EM_JS(int, CanvasCaptureSize, (int id), { return Module['mergefallCaptures'].all.get(id).bytes.length; });

// Copies the capture's bytes into the program's memory and forgets it.
EM_JS(void, TakeCanvasCapture, (int id, char* into), {
    const captures = Module['mergefallCaptures'];
    HEAPU8.set(captures.all.get(id).bytes, into);
    captures.all.delete(id);
});

EM_JS(void, ForgetCanvasCapture, (int id), { Module['mergefallCaptures'].all.delete(id); });
} // namespace

// A capture encoded here (headless, or a browser without an encoder of its own) or by the browser (canvas).
struct ScreenCapture::Pending {
    std::filesystem::path file;
    std::optional<std::string> png;
    int canvas = 0;
};

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture()
{
    for (auto& capture : pending)
        if (capture->canvas)
            ForgetCanvasCapture(capture->canvas);
}

bool ScreenCapture::Take(SDL_Surface* picture, const std::filesystem::path& file)
{
    // One thread: encoded at once.
    auto capture = std::make_unique<Pending>();
    capture->file = file;
    capture->png = PngFile::Encode(picture);
    SDL_FreeSurface(picture);
    pending.push_back(std::move(capture));
    return true;
}

bool ScreenCapture::TakeCanvas(const SDL_Rect& area, const std::filesystem::path& file)
{
    // The browser's answer comes between the page's frames, which a script's run does not leave it.
    if (!MainLoop::Running())
        return false;
    const int id = StartCanvasCapture(file.c_str(), area.x, area.y, area.w, area.h);
    if (!id)
        return false;
    auto capture = std::make_unique<Pending>();
    capture->file = file;
    capture->canvas = id;
    pending.push_back(std::move(capture));
    return true;
}

std::vector<std::filesystem::path> ScreenCapture::Write(bool)
{
    std::vector<std::filesystem::path> failed;
    size_t written = 0;
    for (; written < pending.size(); ++written) {
        Pending& capture = *pending[written];
        if (capture.canvas) {
            // The browser is never waited for: its worker answers between frames.
            const int state = CanvasCaptureState(capture.canvas);
            if (state == 0)
                break;
            if (state == 1) {
                capture.png.emplace(static_cast<size_t>(CanvasCaptureSize(capture.canvas)), '\0');
                TakeCanvasCapture(capture.canvas, capture.png->data());
            } else {
                ForgetCanvasCapture(capture.canvas);
            }
        }
        if (!capture.png || !Files::WriteOutput(capture.file, *capture.png))
            failed.push_back(capture.file);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(written));
    return failed;
}

} // namespace engine
