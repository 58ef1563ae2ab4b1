#pragma once

class QWidget;

// The "Preferences" sheet (no Apply button) with the Terminology, Time Reporting and Automobile
// log pages, run modally over parent. The pages change the program's user values on OK (written
// to the user's preferences at exit). IDOK or IDCANCEL.
int DoPreferencesSheet(QWidget *parent);
