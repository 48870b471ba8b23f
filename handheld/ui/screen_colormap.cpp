/*
 * On the xcb platform, gives a top-level window its screen's default colour map when the window
 * uses that screen's root visual. Other builds compile to an empty function, and other platforms
 * return at once.
 */
#include "screen_colormap.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qtgui-config.h>

#if defined(QV_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>

void UseScreenColormap(QWidget* window)
{
    if (!window || !window->isWindow() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!attributes)
        return;
    // The screen the window lives on: the root it was created under.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    // A failed tree query ends the loop at once, leaving the window as it was.
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(xcb_get_setup(c)); tree && s.rem;
         xcb_screen_next(&s)) {
        // Only a colour map of the window's own visual may be given to it.
        if (s.data->root != tree->root || s.data->root_visual != attributes->visual)
            continue;
        if (attributes->colormap != s.data->default_colormap) {
            const std::uint32_t colormap = s.data->default_colormap;
            xcb_change_window_attributes(c, id, XCB_CW_COLORMAP, &colormap);
            xcb_flush(c);
        }
        break;
    }
    // The xcb replies are malloc'ed and freed here; free of a null tree does nothing.
    std::free(tree);
    std::free(attributes);
}

#else

void UseScreenColormap(QWidget*) {}

#endif
