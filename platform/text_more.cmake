# Further text-side platform units (settings file, program path, single instance).
target_sources(lumbrisa_platform_text PRIVATE
)
