#pragma once

// Screen-wide state of the notebook.
class NotebookController {
public:
    void onStart() {}
};
