// What a command leaves of the digit typed so far (inpt): the command
// dispatcher drops it when the command's answer says so, and only there.
#pragma once

enum class pending {
    keep,   // the digit typed so far may still take a second one
    clear,  // the digit typed so far is dropped
};
