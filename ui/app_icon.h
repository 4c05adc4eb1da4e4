// The program's icon: two pages side by side with a mark between them.
#pragma once

#include <QIcon>

QIcon AppIcon();
