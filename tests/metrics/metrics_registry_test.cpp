// The exposition text of the registry: families whole and in order, label
// values and HELP escaped, numbers exact.
#include "metrics_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MetricsRegistry, FamiliesStayWholeInTheOrderFirstMet)
{
    metrics_registry reg;
    reg.gauge_int("ixo_a", "A.", metrics_labels{{"port", "0"}}, 1);
    reg.counter("ixo_b_total", "B.", {}, 2);
    reg.gauge_int("ixo_a", "A.", metrics_labels{{"port", "1"}}, 3);
    EXPECT_EQ(reg.text(), "# HELP ixo_a A.\n# TYPE ixo_a gauge\nixo_a{port=\"0\"} 1\nixo_a{port=\"1\"} 3\n"
                          "# HELP ixo_b_total B.\n# TYPE ixo_b_total counter\nixo_b_total 2\n");
}

TEST(MetricsRegistry, EscapesLabelValuesAndHelp)
{
    metrics_registry reg;
    metrics_series series(metrics_labels{{"model", "A \"B\" C\\D\nE"}, {"serial", ""}, {"port", "0"}});
    reg.gauge_int("ixo_info", "Back\\slash\nand \"quotes\".", series, 1);
    // A label added to a series is escaped as the series' own; an empty one
    // is left out, also as the first.
    reg.gauge_int("ixo_info", "", series.with("flag", "x\"y").with("none", ""), 2);
    reg.gauge_int("ixo_info", "", metrics_series().with("serial", "").with("flag", "z"), 3);
    // One label given beside the series writes the same as one added to it.
    reg.gauge_int("ixo_info", "", series, {"flag", "x\"y"}, 4);
    reg.gauge_int("ixo_info", "", series, {"none", ""}, 5);
    reg.gauge_int("ixo_info", "", metrics_series(), {"flag", "z"}, 6);
    reg.counter("ixo_n_total", "", metrics_series(), {"size", ""}, 7);
    EXPECT_EQ(reg.text(), "# HELP ixo_info Back\\\\slash\\nand \"quotes\".\n# TYPE ixo_info gauge\n"
                          "ixo_info{model=\"A \\\"B\\\" C\\\\D\\nE\",port=\"0\"} 1\n"
                          "ixo_info{model=\"A \\\"B\\\" C\\\\D\\nE\",port=\"0\",flag=\"x\\\"y\"} 2\n"
                          "ixo_info{flag=\"z\"} 3\n"
                          "ixo_info{model=\"A \\\"B\\\" C\\\\D\\nE\",port=\"0\",flag=\"x\\\"y\"} 4\n"
                          "ixo_info{model=\"A \\\"B\\\" C\\\\D\\nE\",port=\"0\"} 5\n"
                          "ixo_info{flag=\"z\"} 6\n"
                          "# HELP ixo_n_total \n# TYPE ixo_n_total counter\nixo_n_total 7\n");
}

TEST(MetricsRegistry, NumbersAsTheFormatReadsThem)
{
    struct {
        double value;
        const char *text;
    } cases[] = {{0.1, "0.1"},
                 {1.6e9, "1.6e+09"},
                 {-5, "-5"},
                 {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                 {HUGE_VAL, "+Inf"},
                 {-HUGE_VAL, "-Inf"}};
    for (const auto &c : cases)
        EXPECT_EQ(metrics_number(c.value), c.text);
    metrics_registry reg;
    reg.counter("ixo_c_total", "C.", {}, UINT64_MAX);
    EXPECT_NE(reg.text().find("ixo_c_total 18446744073709551615\n"), std::string::npos);
}
