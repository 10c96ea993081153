/*
 * Declares a table of FFmpeg function pointers that callers reach through, resolved at run time.
 * AV_PLAYER_FUNCTIONS is an X-macro: each entry names a library and a function. It is expanded
 * here into one struct member per entry and in av_library.cpp into one resolve per entry, so the
 * table and its loading cannot drift apart. The FFmpeg headers sit inside extern "C" because they
 * are C headers. Their functions therefore have unmangled names, which are exactly the symbol
 * names resolved by string. Their declarations also give each pointer its exact type.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

// FFmpeg's libraries, for the player's decoding and the recorder's encoding,
// loaded once the window is up or with the first sound rather than with the
// app, whose start they would slow and grow.
#define AV_PLAYER_FUNCTIONS(X)                                                                                         \
    X(avformat, avformat_alloc_context)                                                                                \
    X(avformat, avformat_open_input)                                                                                   \
    X(avformat, avformat_find_stream_info)                                                                             \
    X(avformat, av_find_best_stream)                                                                                   \
    X(avformat, avformat_close_input)                                                                                  \
    X(avformat, av_read_frame)                                                                                         \
    X(avformat, avformat_seek_file)                                                                                    \
    X(avformat, avio_alloc_context)                                                                                    \
    X(avformat, avio_context_free)                                                                                     \
    X(avcodec, avcodec_find_decoder)                                                                                   \
    X(avcodec, avcodec_alloc_context3)                                                                                 \
    X(avcodec, avcodec_parameters_to_context)                                                                          \
    X(avcodec, avcodec_open2)                                                                                          \
    X(avcodec, avcodec_send_packet)                                                                                    \
    X(avcodec, avcodec_receive_frame)                                                                                  \
    X(avcodec, avcodec_flush_buffers)                                                                                  \
    X(avcodec, avcodec_free_context)                                                                                   \
    X(avcodec, av_packet_alloc)                                                                                        \
    X(avcodec, av_packet_free)                                                                                         \
    X(avcodec, av_packet_unref)                                                                                        \
    X(avutil, av_frame_alloc)                                                                                          \
    X(avutil, av_frame_free)                                                                                           \
    X(avutil, av_frame_unref)                                                                                          \
    X(avutil, av_frame_get_buffer)                                                                                     \
    X(avutil, av_malloc)                                                                                               \
    X(avutil, av_free)                                                                                                 \
    X(avutil, av_strerror)                                                                                             \
    X(avutil, av_channel_layout_default)                                                                               \
    X(avutil, av_channel_layout_uninit)                                                                                \
    X(avutil, av_rescale_q)                                                                                            \
    X(swresample, swr_alloc_set_opts2)                                                                                 \
    X(swresample, swr_init)                                                                                            \
    X(swresample, swr_convert_frame)                                                                                   \
    X(swresample, swr_free)                                                                                            \
    X(avfilter, avfilter_graph_alloc)                                                                                  \
    X(avfilter, avfilter_get_by_name)                                                                                  \
    X(avfilter, avfilter_graph_create_filter)                                                                          \
    X(avfilter, avfilter_link)                                                                                         \
    X(avfilter, avfilter_graph_config)                                                                                 \
    X(avfilter, avfilter_graph_free)                                                                                   \
    X(avfilter, av_buffersrc_add_frame_flags)                                                                          \
    X(avfilter, av_buffersink_get_frame)                                                                              \
    X(avcodec, avcodec_find_encoder)                                                                                   \
    X(avcodec, avcodec_parameters_from_context)                                                                        \
    X(avcodec, avcodec_send_frame)                                                                                     \
    X(avcodec, avcodec_receive_packet)                                                                                 \
    X(avcodec, av_packet_rescale_ts)                                                                                   \
    X(avformat, avformat_alloc_output_context2)                                                                        \
    X(avformat, avformat_new_stream)                                                                                   \
    X(avformat, avio_open)                                                                                             \
    X(avformat, avformat_write_header)                                                                                 \
    X(avformat, av_interleaved_write_frame)                                                                            \
    X(avformat, av_write_trailer)                                                                                      \
    X(avformat, avio_closep)                                                                                           \
    X(avformat, avformat_free_context)                                                                                 \
    X(avutil, av_channel_layout_copy)                                                                                  \
    X(avutil, av_frame_make_writable)

// Callers get the table through get() and must check loaded before calling any member. If a
// library fails to load, every pointer is null. If a single symbol is missing, the others may
// still be set while loaded is false. To add a function, add an X(lib, name) entry whose function
// is declared by one of the headers above. Its lib must be avformat, avcodec, avutil, swresample
// or avfilter, the names of the QLibrary variables in get(); anything else fails to compile.
struct AvLibrary {
// Each entry becomes a pointer typed as decltype(&::name), the type of the global function as its
// header declares it. A call through the member is thus checked against FFmpeg's own signature;
// for example, avcodec_free_context becomes void (*)(AVCodecContext **). The leading :: makes the
// name mean the global function and never the member being declared.
#define AV_PLAYER_MEMBER(lib, name) decltype(&::name) name = nullptr;
    // Every pointer starts null, so a table whose libraries or symbols were not found holds null
    // for them, never an indeterminate value.
    AV_PLAYER_FUNCTIONS(AV_PLAYER_MEMBER)
#undef AV_PLAYER_MEMBER
    bool loaded = false;

    // Loads them once (thread-safe); loaded is false when one is missing.
    static const AvLibrary &get();
};
