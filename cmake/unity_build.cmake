# The app's sources are compiled in batches of files (one translation unit
# each), which takes about half the CPU time of compiling them one by one: the
# headers of a batch are read and its templates instantiated once.
# QUILLET_UNITY_BUILD=OFF compiles file by file (quicker after a one-file edit).
#
# A batch's anonymous namespaces become one. A file whose internal helpers
# share a name with another file's helper (or with a function a header
# declares) would silently join in the other's overloads, and a file-scope
# `using namespace`, a macro or a C header's plain functions would reach the
# files after it; such files are compiled alone. tst_build_unity_batches keeps
# this list right.
option(QUILLET_UNITY_BUILD "Compile the app's sources in batches" ON)

set(QUILLET_KEPT_APART
  src/core/audio/aac_file_writer.cpp
  src/core/audio/audio_player.cpp
  src/core/audio/audio_source.cpp
  src/core/audio/av_library.cpp
  src/core/audio/media_engine_log.cpp
  src/core/audio/pulse_audio_backend.cpp
  src/core/base/freed_memory.cpp
  src/core/base/json_reader.cpp
  src/core/base/quit_signals.cpp
  src/core/base/text_arena.cpp
  src/core/content/app_idioms.cpp
  src/core/content/app_sentences.cpp
  src/core/content/app_vocab.cpp
  src/core/content/entry.cpp
  src/core/dictionary/free_dictionary_service.cpp
  src/core/idioms/idiom_practice_model.cpp
  src/core/idioms/idiom_practice_service.cpp
  src/core/idioms/idiom_service.cpp
  src/core/mocktest/listening/listening_tests.cpp
  src/core/mocktest/reading/reading_mock_tests.cpp
  src/core/mocktest/reading/reading_practice_papers.cpp
  src/core/mocktest/speaking/speaking_tests.cpp
  src/core/models/database_service.cpp
  src/core/models/idiom_model.cpp
  src/core/models/notebook_entry.cpp
  src/core/models/sentence_model.cpp
  src/core/models/vocab_model.cpp
  src/core/net/html_document.cpp
  src/core/net/http.cpp
  src/core/notify/pending_notification_store.cpp
  src/core/sentences/sentence_practice_model.cpp
  src/core/sentences/sentence_practice_service.cpp
  src/core/sentences/sentence_sync.cpp
  src/core/settings/settings_service.cpp
  src/core/storage/key_value_store.cpp
  src/core/storage/sqlite.cpp
  src/core/vocabulary/vocab_practice_model.cpp
  src/core/vocabulary/vocab_practice_questions.cpp
  src/core/vocabulary/vocab_service.cpp
  src/ui/dev/idioms_demo.cpp
  src/ui/dev/practice_gallery.cpp
  src/ui/dev/sentence_practice_demo.cpp
  src/ui/dev/vocab_practice_demo.cpp
  src/ui/dictionary/dictionary_modal_sheet.cpp
  src/ui/idioms/idiom_card.cpp
  src/ui/idioms/idiom_practice_page.cpp
  src/ui/idioms/idioms_page.cpp
  src/ui/mocktest/gap_field.cpp
  src/ui/mocktest/letter_button.cpp
  src/ui/mocktest/listening/listening_test_page.cpp
  src/ui/mocktest/mock_test_page.cpp
  src/ui/mocktest/number_badge.cpp
  src/ui/mocktest/option_tile.cpp
  src/ui/mocktest/reading/reading_passage_view.cpp
  src/ui/mocktest/rule.cpp
  src/ui/mocktest/speaking/speaking_result_page.cpp
  src/ui/mocktest/speaking/speaking_samples_sheet.cpp
  src/ui/mocktest/submit_test_button.cpp
  src/ui/mocktest/test_list_card.cpp
  src/ui/mocktest/timed_test_page.cpp
  src/ui/mocktest/verdict_chip.cpp
  src/ui/mocktest/writing/chart_figure_view.cpp
  src/ui/mocktest/writing/chart_painters.cpp
  src/ui/mocktest/writing/word_count_chip.cpp
  src/ui/mocktest/writing/writing_result_page.cpp
  src/ui/mocktest/writing/writing_samples_sheet.cpp
  src/ui/mocktest/writing/writing_test_list_page.cpp
  src/ui/notebook/notebook_card.cpp
  src/ui/notebook/notebook_editor_sheet.cpp
  src/ui/notebook/notebook_page.cpp
  src/ui/overlay/snackbar.cpp
  src/ui/sentences/bedtime_podcast_page.cpp
  src/ui/sentences/exercise_card_view.cpp
  src/ui/sentences/home_page.cpp
  src/ui/sentences/playback_control_modal.cpp
  src/ui/sentences/sentence_list_item.cpp
  src/ui/settings/bug_report_sheet.cpp
  src/ui/settings/setting_page.cpp
  src/ui/shared/bottom_tab_bar.cpp
  src/ui/shared/choice_chip.cpp
  src/ui/shared/growing_list_footer.cpp
  src/ui/shared/icon_button.cpp
  src/ui/shared/practice_badge.cpp
  src/ui/shared/practice_summary_view.cpp
  src/ui/shared/range_slider.cpp
  src/ui/shared/search_field.cpp
  src/ui/shared/segmented_button.cpp
  src/ui/shared/word_chip.cpp
  src/ui/theme/app_theme.cpp
  src/ui/theme/practice_theme.cpp
  src/ui/vocabulary/translation_spoiler.cpp
  src/ui/vocabulary/vocab_audio_button.cpp
  src/ui/vocabulary/vocab_card.cpp
  src/ui/vocabulary/vocab_practice_card_view.cpp
  src/ui/vocabulary/vocab_practice_page.cpp
  src/ui/vocabulary/vocab_practice_setup_view.cpp
  src/ui/vocabulary/vocab_word_details.cpp
  src/ui/vocabulary/vocabulary_page.cpp
)

function(quillet_unity_build target)
  if(NOT QUILLET_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # In a batch every file is an included one, so GCC warns about a coroutine
  # frame holding a type of the file's own anonymous namespace as it would
  # about a header leaking one.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(file ${QUILLET_KEPT_APART})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
