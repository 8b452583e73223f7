/* The benchmarks' peer: a plain WebKitGTK window, same size as the application's, showing the page
 * named on the command line and nothing else. WebDriver may attach to it, as to the application's
 * automation build, so that both are set up and read the same way.
 *
 *   folira-bench-bare-window URI
 */
#include <webkit2/webkit2.h>

static GtkWidget *view;

static WebKitWebView *hand_over_view(G_GNUC_UNUSED WebKitAutomationSession *session, G_GNUC_UNUSED gpointer data) {
  return WEBKIT_WEB_VIEW(view);
}

static void on_automation_started(G_GNUC_UNUSED WebKitWebContext *context, WebKitAutomationSession *session,
                                  G_GNUC_UNUSED gpointer data) {
  WebKitApplicationInfo *info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bare window");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), NULL);
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  if (argc < 2) {
    g_printerr("usage: %s URI\n", argv[0]);
    return 2;
  }
  WebKitWebContext *context = webkit_web_context_get_default();
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), NULL);

  view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation", TRUE, NULL));
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare window");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_main();
  return 0;
}
