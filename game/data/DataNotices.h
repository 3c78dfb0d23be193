#pragma once
// What the player must be told about their saved data, waiting for a screen
// that can show it: each notice is a term key and the text put in for its
// "{0}" (file names, the system's reason). Posted by the data layer at start,
// shown once by the data notice popup, then gone.
#include <string>
#include <vector>

class DataNotices {
public:
    // Term keys (every language table has them).
    static constexpr const char* TitleKey = "Data/noticeTitle";
    static constexpr const char* KeptAsideKey = "Data/keptAside";        // progress kept; a damaged copy set aside
    static constexpr const char* ProgressLostKey = "Data/progressLost";  // no copy read; a new game started
    static constexpr const char* FolderUnusableKey = "Data/folderUnusable";
    static constexpr const char* OkKey = "Data/noticeOk";

    struct Notice {
        std::string key;
        std::string arg;
        bool operator==(const Notice&) const = default;
    };

    // A notice already waiting with the same key is replaced.
    static void Post(std::string key, std::string arg);
    static bool Pending();
    static const std::vector<Notice>& Peek();
    static std::vector<Notice> Take();
};
