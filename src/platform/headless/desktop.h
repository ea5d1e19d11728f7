#pragma once

// Forgets the title logged last, so that the next run logs its first one.
void desktop_clear();
