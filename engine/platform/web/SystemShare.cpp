#include "engine/platform/SystemShare.h"

#include <emscripten.h>

namespace engine {

namespace {
// The browser's share sheet, with the screenshot where the browser takes files; the sheet needs the tap that
// asked for it, which is this frame's. A screenshot the browser is still encoding is waited for (ScreenCapture).
EM_JS(int, OpenBrowserSheet, (const char* text, const char* file, const char* subject, const char* mime), {
    if (typeof navigator === 'undefined' || !navigator.share)
        return 0;
    const data = { title: UTF8ToString(subject), text: UTF8ToString(text) };
    const path = UTF8ToString(file);
    const type = UTF8ToString(mime);
    const share = (bytes) => {
        if (bytes) {
            const picture = new File([bytes], path.substring(path.lastIndexOf('/') + 1), { type: type });
            if (navigator.canShare && navigator.canShare({ files: [picture] }))
                data.files = [picture];
        }
        navigator.share(data).catch((error) => console.warn('mergefall: share: ' + error));
    };
    const captures = Module['mergefallCaptures'] ? [...Module['mergefallCaptures'].all.values()] : [];
    const capture = captures.filter((c) => c.file === path && c.state !== 2).pop();
    if (capture)
        capture.done.then(share);
    else
        share(path && FS.analyzePath(path).exists ? FS.readFile(path) : null);
    return 1;
});

EM_JS(int, CopyToPageClipboard, (const char* text), {
    if (typeof navigator === 'undefined' || !navigator.clipboard || !navigator.clipboard.writeText)
        return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch((error) => console.warn('mergefall: clipboard: ' + error));
    return 1;
});
} // namespace

bool SystemShare::OpenSheet(const ShareSheet::Payload& payload)
{
    // The script turns the strings into its own before it returns, so these pointers need to last
    // only for the call.
    return OpenBrowserSheet(payload.text.c_str(), payload.file.c_str(), payload.subject.c_str(), payload.mime.c_str()) != 0;
}

bool SystemShare::CopyText(const std::string& text) { return CopyToPageClipboard(text.c_str()) != 0; }

} // namespace engine
