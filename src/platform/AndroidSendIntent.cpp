/*
 * Builds an Android share intent through JNI and starts it from the activity kept here.
 * SetJavaContext has to run first, since it stores the virtual machine and the activity that Share
 * uses. Share then works step by step, with Check turning a Java exception into a C++ one that
 * names the step. Both need a thread that is attached to the Java virtual machine.
 */
#include "platform/AndroidSendIntent.h"

#if defined(__ANDROID__)
#include <stdexcept>

namespace platform {

namespace {

JavaVM* javaVm = nullptr;
jobject currentActivity = nullptr;

// Every call is checked: a pending Java exception becomes a C++ one and is cleared.
void Check(JNIEnv* env, const char* step) {
    if (!env->ExceptionCheck()) return;
    // Cleared before the throw, because few JNI calls are allowed while a Java exception is
    // pending.
    env->ExceptionClear();
    throw std::runtime_error(std::string("the send intent failed at ") + step);
}

}  // namespace

void AndroidSendIntent::SetJavaContext(JavaVM* vm, jobject activity) {
    javaVm = vm;
    JNIEnv* env = nullptr;
    // On a thread without a Java environment the previous activity stays in place.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    // The old global reference is released first, or it would keep its activity from being
    // collected. The new one is needed because the argument may be a local reference, which ends
    // with the native call that received it.
    if (currentActivity) env->DeleteGlobalRef(currentActivity);
    currentActivity = env->NewGlobalRef(activity);
}

void AndroidSendIntent::Share(const std::string& path, const std::string& text, const std::string& chooserTitle) {
    JNIEnv* env = nullptr;
    if (!javaVm || !currentActivity || javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        throw std::runtime_error("no Java environment for the send intent");
    // Local references made from here on belong to this frame, so one pop releases them all,
    // whichever step ends the work.
    env->PushLocalFrame(16);
    try {
        jclass intentClass = env->FindClass("android/content/Intent");
        Check(env, "Intent");
        jobject intent = env->NewObject(intentClass, env->GetMethodID(intentClass, "<init>", "()V"));
        Check(env, "new Intent");
        // Reads a static String field of Intent; the field's name also serves as the step named in
        // an error.
        auto constant = [&](const char* name) {
            jobject value = env->GetStaticObjectField(
                intentClass, env->GetStaticFieldID(intentClass, name, "Ljava/lang/String;"));
            Check(env, name);
            return value;
        };
        // The setters return the intent they were called on, so their results can be dropped here
        // and below.
        env->CallObjectMethod(intent,
                              env->GetMethodID(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;"),
                              constant("ACTION_SEND"));
        Check(env, "setAction");
        jclass uriClass = env->FindClass("android/net/Uri");
        Check(env, "Uri");
        jobject uri = env->CallStaticObjectMethod(uriClass,
                                                  env->GetStaticMethodID(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;"),
                                                  env->NewStringUTF(("file://" + path).c_str()));
        Check(env, "Uri.parse");
        env->CallObjectMethod(
            intent,
            env->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;"),
            constant("EXTRA_STREAM"), uri);
        Check(env, "putExtra EXTRA_STREAM");
        // This putExtra differs from the one above only in its signature, which picks the String
        // overload instead of the Parcelable one.
        env->CallObjectMethod(
            intent, env->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;"),
            constant("EXTRA_TEXT"), env->NewStringUTF(text.c_str()));
        Check(env, "putExtra EXTRA_TEXT");
        env->CallObjectMethod(intent,
                              env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;"),
                              env->NewStringUTF("image/jpeg"));
        Check(env, "setType");
        // The chooser is a second intent wrapped around the first, and it is the one handed to
        // startActivity.
        jobject chooser = env->CallStaticObjectMethod(
            intentClass,
            env->GetStaticMethodID(intentClass, "createChooser",
                                   "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;"),
            intent, env->NewStringUTF(chooserTitle.c_str()));
        Check(env, "createChooser");
        jclass activityClass = env->GetObjectClass(currentActivity);
        env->CallVoidMethod(currentActivity,
                            env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"), chooser);
        Check(env, "startActivity");
    } catch (...) {
        // Popped before rethrowing so that a failed share leaves no local references behind.
        env->PopLocalFrame(nullptr);
        throw;
    }
    env->PopLocalFrame(nullptr);
}

}  // namespace platform
#endif
