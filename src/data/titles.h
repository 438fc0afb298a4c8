#pragma once
// The main window's titles in both languages, and the prompts' title.

#include <QString>

#include "data/shared_state.h"

// The title of the program's prompts, in the two spellings its messages use.
constexpr Zh_En Prompt_Title_Lower{"操作提示", "Operate prompt"};
constexpr Zh_En Prompt_Title_Upper{"操作提示", "Operate Prompt"};

QString Title_Chinese();
QString Title_English();

// Stores the titles and the two (always empty) status texts into Title_Text.
void Title_Init();
