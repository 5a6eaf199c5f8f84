/* The floor of a description's loading and of a drawing's reading: a file read whole and its
   lines split at their tabs, with nothing of the project in it. Prints the number of fields. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* file = fopen(argv[1], "rb");
  if (file == NULL || fseek(file, 0, SEEK_END) != 0) return 1;
  const long size = ftell(file);
  if (size < 0 || fseek(file, 0, SEEK_SET) != 0) return 1;
  char* text = malloc((size_t)size + 1);
  if (text == NULL || fread(text, 1, (size_t)size, file) != (size_t)size) return 1;
  fclose(file);
  const char* const end = text + size;
  long fields = 0;
  for (const char* line = text; line < end;) {
    const char* lineEnd = memchr(line, '\n', (size_t)(end - line));
    if (lineEnd == NULL) lineEnd = end;
    for (const char* field = line; field <= lineEnd; ++fields) {
      const char* tab = memchr(field, '\t', (size_t)(lineEnd - field));
      field = (tab != NULL ? tab : lineEnd) + 1;
    }
    line = lineEnd + 1;
  }
  printf("%ld\n", fields);
  free(text);
  return 0;
}
