# The characters the browser build keeps in its packed fonts (pyftsubset --unicodes): Latin,
# punctuation, currency, arrows, mathematical signs and shapes. cmake/web.cmake cuts the fonts
# to them; the native test platform_web_fonts_test checks that every text of the game is in them.
set(AURA_WEB_FONT_UNICODES
  "U+0020-007E,U+00A0-024F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+FFFD")
