#pragma once
// The score share's path on Android: a hand-built send intent carrying the picture and a
// message, started through the system's chooser from the current activity. Compiled only for
// Android; the Android build gives it the Java environment and the activity at start.
#if defined(__ANDROID__)
#include <jni.h>

#include <string>

namespace platform {

class AndroidSendIntent {
public:
    AndroidSendIntent() = delete;

    static void SetJavaContext(JavaVM* vm, jobject activity);  // a global reference to the current activity
    // ACTION_SEND with EXTRA_STREAM file://path and EXTRA_TEXT text, type "image/jpeg", through a
    // chooser titled chooserTitle. Throws std::runtime_error when a Java call fails.
    static void Share(const std::string& path, const std::string& text, const std::string& chooserTitle);
};

}  // namespace platform
#endif
