#include "app/announcement.h"

#include "app/handlers.h"
#include "app/http_read_file.h"
#include "app/job.h"

namespace nalvic {

std::u8string defaultSiteAddress() {
    // A trailing slash in the build setting would double the paths' slash.
    std::u8string address = toUiText(NALVIC_SITE_ADDRESS);
    while (address.ends_with(u8'/')) address.pop_back();
    return address;
}

std::u8string announcementUrl(const App& app) { return app.siteAddress + u8"/velbrin/gonggao.txt"; }

std::u8string homePageUrl(const App& app) { return app.siteAddress + u8"/"; }

void startAnnouncement(App& app) {
    // A failed start leaves the label empty, like a failed fetch.
    Job::start(app, {}, [url = announcementUrl(app)](Job& job, std::stop_token stop) {
        const Bytes body = httpReadFile(url, stop);
        // The label is written also when the text is empty; never while the
        // program is ending.
        if (!stop.stop_requested()) job.writeText(透明标签_公告, bytesToText(body));
    });
}

void onHomePagePressed(App& app) { app.controls.openUrl(homePageUrl(app)); }

}  // namespace nalvic
