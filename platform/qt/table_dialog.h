#pragma once

#include <string>
#include <vector>

class QWidget;

// The modal table of Toolkit::EditTable: fixed labels in the first column,
// editable values in the second, " Okay " and "Cancel". True on Okay with
// the values as edited (an edit under way is taken too); false on Cancel or
// Esc. view is the plot canvas widget the box is centred on.
bool RunTable(QWidget* view, const std::string& title, const std::string& labelHeading,
              const std::string& valueHeading, const std::vector<std::string>& labels,
              std::vector<std::string>& values, int focusRow);
