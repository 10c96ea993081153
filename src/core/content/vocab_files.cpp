#include "core/content/vocab_files.h"

#include <QtGlobal>

// Resources of a static library must be registered by hand, outside any namespace.
static void registerVocabResources() { Q_INIT_RESOURCE(quillet_vocab); }

void initVocabResources() {
    static const bool done = (registerVocabResources(), true);
    Q_UNUSED(done);
}
