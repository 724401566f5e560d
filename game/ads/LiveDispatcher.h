#pragma once
// The ad dispatcher for a screen that asks for ads. The dispatcher lives in the loading scene and
// stays for the whole launch; a play scene started on its own (a tool, a test) has none. Then the
// asker is told once per launch, in a warning that names it, and carries on as with ads off.
#include <string_view>

class AdsManager;

// The live dispatcher, or nothing; `asker` names the screen in the warning ("booster offer").
AdsManager* LiveDispatcher(std::string_view asker);
