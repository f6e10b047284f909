#pragma once
// Client of the bank-slip registration service (PlugBoleto): accounts whose
// TIPO_REMESSA is "PM" or "PA" register their slips there instead of laying
// them out here. Free routines over the callers' open datasets: the titles
// become the service's slip objects through a column-to-key map, the
// service's integration id is stored on each title, and the printed slips
// come back as a PDF that is stored among the title's slip files and handed
// to the desktop. Statements run in the caller's transaction; none is
// started or committed here.
#include <functional>
#include <string>
#include <vector>

#include "foundation/UDeDadosParaJSON.h"
#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

namespace net {
struct HttpRequest;
}
namespace ui {
class RichLog;
}

// The service's deployment settings (sys::DeploymentSetting). The token is a
// secret: it only ever goes into the request header.
struct TConfiguracaoPlugBoleto {
  std::string UrlApiPlugBoleto;
  std::string UrlDownloadPlugBoleto;
  std::string CnpjIntegradorPlugBoleto;
  std::string TokenIntegradorPlugBoleto;
  std::string CnpjCedentePlugBoleto;
  // CA bundle that vouches for the service (CaPlugBoleto); empty: the system's.
  std::string CaPlugBoleto;
  // How long the PDF of a print request is waited for (TempoEsperaPlugBoleto, ms).
  long TempoEsperaMs = 30000;
  // Names of the five service settings that are empty.
  std::vector<std::string> Faltando() const;
};
TConfiguracaoPlugBoleto LeConfiguracaoPlugBoleto();

// Tests replace the settings, and the pause between two looks for the PDF.
using FonteConfiguracaoPlugBoleto = std::function<TConfiguracaoPlugBoleto()>;
FonteConfiguracaoPlugBoleto DefineConfiguracaoPlugBoleto(FonteConfiguracaoPlugBoleto f);
using EsperaPlugBoleto = std::function<void(int ms)>;
EsperaPlugBoleto DefineEsperaPlugBoleto(EsperaPlugBoleto f);
// Pause between two looks for the PDF of a print request.
constexpr int kIntervaloDownloadPlugBoletoMs = 1000;

// The maps, built once at load.
const TMapaCamposJSON& MapaCamposBoleto();     // 58 slip keys
const TMapaCamposJSON& MapaCamposImpressao();  // TipoImpressao

class TFMXUtils {
public:
  // Decodes the JSON escapes "\uXXXX" of a text into UTF-8, surrogate pairs
  // included; an escape that is not one stays as it is.
  static std::string ReplaceHexToString(const std::string& texto);
  // The text without accents: letters lose their marks, anything else
  // outside ASCII becomes "?".
  static std::string RemoveAcento(const std::string& texto);
};

// One downloaded slip on its way to the database.
struct TDadosBoleto {
  double sequencialTitulo = 0;
  double valorBoleto = 0;
  std::string nomeArquivo;
  std::string origem;
  std::string justificativa;
  db::Blob arquivoBoleto;  // the PDF's bytes, as served
};

// A request to the service with its headers: content type, then cnpj-sh,
// token-sh and cnpj-cedente. Raises, naming the settings, when the service
// is not configured.
net::HttpRequest CriaHttpPlugBoleto();

// Registers the slip of every row that has no integration id yet; the id
// goes on the title. Outcomes go to the log when one is given, else to
// message boxes; the loop goes on after a refused title.
void IncluirBoletosPlugBoleto(db::DataSet& titulos, db::DataSet& observacao, ui::RichLog* log);
// The JSON array of the slips of every row.
std::string MontaJsonBoletos(db::DataSet& titulos, const TMapaCamposJSON& mapa, db::DataSet& observacao);
// For every row with an integration id, the slip's PDF is fetched and stored
// (module "FINANCEIRO" / "GESTAO_VENDAS", origin "TITULOS_RECEBER" / "E-DOC").
void ConsultarBoletosPlugBoleto(db::DataSet& titulos, const std::string& modulo, const std::string& origem,
                                const std::string& justificativa);
// One PDF with the slips of all rows that carry an integration id, handed to
// the desktop ("Print" prints, "Open" opens). `pasta` empty: the temporary folder.
void ImprimirBoletosPlugBoleto(db::DataSet& titulos, const std::string& acao, const std::string& pasta,
                               ui::RichLog* log);
void GravaIdIntegracaoPlugBoleto(const std::string& idIntegracao, double titulo, const std::string& tipoRemessa);
std::string MontaJsonImpressao(db::DataSet& titulos, const TMapaCamposJSON& mapa, const std::vector<std::string>& ids);
void GravaBoletoPlugBoleto(const TDadosBoleto& dados, const std::string& modulo, const std::string& justificativa);
