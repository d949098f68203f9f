/*
 * The FreeType modules the browser build registers (in place of the package's
 * include/freetype/config/ftmodule.h). The game opens TrueType fonts only: the TrueType driver,
 * the SFNT tables, PostScript glyph names, the auto-hinter and the anti-aliasing renderer are
 * all a TrueType face is opened, hinted and drawn with. The drivers for Type 1, CFF, CID, PFR,
 * Type 42, Windows FNT, PCF and BDF fonts, and the monochrome, SDF and SVG renderers, are left
 * out, so the linker drops their code.
 */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
