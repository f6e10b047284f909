#pragma once
// The Kalumbo sanitary certificate on the certificate screen's second
// printer: twelve item lines a page from line 11, asterisks after the items,
// up to three observation lines of 126 characters and a closing block of
// transport and seal data with the page's totals on every page. It writes
// nothing back into the batches.
#include <string>

class TF_CertificadoInspecao;
namespace db {
class Database;
}

void ImprimeCertificadoSanitarioKalumbo(TF_CertificadoInspecao& f);
// Registers it under its routine name, for orderpatch's export.
void RegistraLayoutCertificadoSanitarioKalumbo();
// The legal name of company 3, under which the plant that ships as
// "CERPALHA" certifies (empty when there is no such company).
std::string RazaoSocialEmpresa3(db::Database* banco);
