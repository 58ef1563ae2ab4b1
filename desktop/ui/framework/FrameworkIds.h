#pragma once

// The framework's standard ids, the same in every program built on it. The button ids IDOK ..
// IDNO are those of core/MessageBox.h; the program's own ids are in resources/CommandIds.h and
// resources/ControlIds.h.
enum FrameworkId : int {
    // Standard commands.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_PRINT_SETUP_STD = 57606,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,

    // A property sheet's Apply button.
    ID_APPLY_NOW = 0x3021,

    // Static texts that no code refers to.
    IDC_STATIC = -1,

    // The system's question-mark icon.
    IDI_QUESTION = 32514,
};
