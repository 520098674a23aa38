/*
 * Registers the picture request message once per process and reuses its number.
 */
#include "capture/picture_request_message.h"

#include "capture/private_channel.h"

UINT PictureRequestMessage() {
    static const UINT message = ::RegisterWindowMessageW(kPictureRequestMessageName);
    return message;
}
