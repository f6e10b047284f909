#pragma once
// The KalumboNorte sanitary certificate on the certificate screen's second
// printer: the orders selected in the screen's order grid become the print
// selection (scratch key 0), the report is the layout's own statement, and
// each invoice prints as a certificate of its own, twelve items a page from
// line 11 with the page's totals in a closing block on every page, then the
// asterisks and up to three observation lines of 126 characters.
#include <string>
#include <vector>

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioKalumboNorte(TF_CertificadoInspecao& f);
// The report statement, one line of the query's text each: a row per invoice
// and certified product (per composition entry), in invoice and product
// order, of the orders under scratch key 0; Dranvik's certificate reads it
// with a few more columns.
std::vector<std::string> LinhasRelatorioKalumboNorte();
// Registers it under its routine name, for orderpatch's export.
void RegistraLayoutCertificadoSanitarioKalumboNorte();
