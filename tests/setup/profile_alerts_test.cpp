/*
 * Checks how the outcome of a profile load reaches the user. Short and Unreadable must leave
 * ReportProfileLoad as a Failure with the matching code, while a profile not made or a damaged
 * line becomes an alert on the screen that Enter dismisses. The keys are scripted before the call,
 * so their number fixes how many alerts may come.
 */
#include "setup/profile_alerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_test_util.h"
#include "ui/failure.h"

namespace tunk {
namespace {

using setup_test::ScreenShows;

TEST(ProfileAlerts, AProfileThatIsThereButCannotBeReadEndsTheProgram) {
    struct Case { ProfileLoadEnd end; int code; };
    const Case cases[] = {{ProfileLoadEnd::Short, kErrorInputPastEnd},
                          {ProfileLoadEnd::Unreadable, kErrorDeviceIo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedTerminal term;
        Ui ui{term};
        try {
            ReportProfileLoad(ui, {c.end, {}});
            // Reached only when nothing was thrown; without it a quiet return would pass.
            ADD_FAILURE() << "no Failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.location, kLocationProfileRead);
            EXPECT_EQ(f.code, c.code);
        }
    }
}

TEST(ProfileAlerts, EachDamagedLineAndAProfileNotMadeAreShownAndTheRunGoesOn) {
    struct Case { ProfileLoad load; std::vector<std::string> shown; };
    const Case cases[] = {
        {{ProfileLoadEnd::Read, {}}, {}},
        {{ProfileLoadEnd::Created, {}}, {}},
        {{ProfileLoadEnd::NotCreated, {}}, {"Disk Error Unable to Save Profile to"}},
        {{ProfileLoadEnd::Read, {1}}, {"Line 1 of TUNK3.PRO is damaged; the"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.empty() ? "nothing" : c.shown[0]);
        // One Enter per expected alert: an alert that never came would leave its key unused.
        ScriptedTerminal term(std::vector<KeyEvent>(c.shown.size(), Key(kKeyEnter)));
        Ui ui{term};
        ReportProfileLoad(ui, c.load);  // an alert more than expected would end the script
        EXPECT_TRUE(term.Finished());
        for (const std::string& text : c.shown) EXPECT_TRUE(ScreenShows(term.lastFlushed, text)) << text;
    }
}

}  // namespace
}  // namespace tunk
