/* The floor sbpage is measured against: the least a C program can do to
 * write the same page, with fopen, fputs and fclose and no checks. */
#include <stdio.h>

int main(int argc, char *argv[])
{
    char name[4096];
    FILE *page;

    if (argc < 4)
        return 2;
    snprintf(name, sizeof name, "%s.html", argv[1]);
    page = fopen(name, "wb");
    if (page == NULL)
        return 1;
    fputs("<HTML>\n\r<HEAD></HEAD>\n\r<BODY>\n\r<div class=\"container\">\n\r"
          "<!-- Scratch project START-->\n\r<applet id=\"ProjectApplet\"\n\r"
          "style=\"display:block\"\n\rcode=\"ScratchApplet\" codebase=\"./\"\n\r"
          "archive=\"ScratchApplet.jar\" height=\"",
          page);
    fputs(argv[2], page);
    fputs("\" width=\"", page);
    fputs(argv[3], page);
    fputs("\">\n\r<param name=\"project\" value=\"", page);
    fputs(argv[1], page);
    fputs(".sb\">\n\r</applet>\n\r<!-- Scratch project END-->\n\r</div>\n\r"
          "</BODY>\n\r</HTML>\n\r",
          page);
    return fclose(page) == 0 ? 0 : 255;
}
