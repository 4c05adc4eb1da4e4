// The program's icon (data/icons): two pages side by side with a mark
// between them.
#pragma once

#include <QIcon>

QIcon AppIcon();
