# The unit suites built for Windows and run under Wine (label windows).
