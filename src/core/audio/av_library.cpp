/*
 * Fills the AvLibrary table once, on the first call to get(), from five FFmpeg shared libraries.
 * Each library is asked for the major version the headers were built with, so wherever QLibrary
 * honours version numbers only a matching library is used.
 */
#include "core/audio/av_library.h"

#include <QLibrary>

const AvLibrary &AvLibrary::get() {
    static const AvLibrary functions = [] {
        AvLibrary f;
        QLibrary avformat(QStringLiteral("avformat"), LIBAVFORMAT_VERSION_MAJOR);
        QLibrary avcodec(QStringLiteral("avcodec"), LIBAVCODEC_VERSION_MAJOR);
        QLibrary avutil(QStringLiteral("avutil"), LIBAVUTIL_VERSION_MAJOR);
        QLibrary swresample(QStringLiteral("swresample"), LIBSWRESAMPLE_VERSION_MAJOR);
        QLibrary avfilter(QStringLiteral("avfilter"), LIBAVFILTER_VERSION_MAJOR);
        // A library that fails to load returns from the lambda, not just the loop, so every
        // pointer stays null and loaded stays false. The QLibrary objects go out of scope
        // afterwards, but their destructors do not unload, so the resolved pointers stay valid.
        for (QLibrary *lib : {&avformat, &avcodec, &avutil, &swresample, &avfilter})
            if (!lib->load())
                return f;
        bool all = true;
#define AV_PLAYER_RESOLVE(lib, name)                                                                                   \
    f.name = reinterpret_cast<decltype(&::name)>(lib.resolve(#name));                                                  \
    all = all && f.name;
        AV_PLAYER_FUNCTIONS(AV_PLAYER_RESOLVE)
#undef AV_PLAYER_RESOLVE
        f.loaded = all;
        return f;
    }();
    return functions;
}
