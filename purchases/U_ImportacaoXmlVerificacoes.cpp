// The checks the saves make item by item, the steps after the rows are written, and "&Importar" up
// to the writing: every check of the save in its order, nothing written.
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/U_TALVO.h"
#include "platform/db/Database.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace compras {

namespace {

constexpr const char* kDentroEstado =
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do"
    " Estado! Por favor, verifique!";
constexpr const char* kForaEstado =
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Fora do"
    " Estado! Por favor, verifique!";
constexpr const char* kExportacao =
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização em"
    " Exportação! Por favor, verifique!";

// A code as the messages write it: a whole number without decimals.
std::string SemDecimais(double v) { return db::FormatFloat("0", v); }

// A CFOP read as a number and written back: "05102" and " 5102" both give "5102"; a text that is
// no number gives "0".
std::string CfopNumerico(const std::string& texto) {
  long long n = 0;
  if (!db::TryStrToInt(texto, n)) return "0";
  return std::to_string(n);
}

bool ComecaCom(const std::string& texto, char c) { return !texto.empty() && texto[0] == c; }

}  // namespace

bool ImportacaoXml::verificaAlmoxarifadoMaterial(double almoxarifado, double material) {
  const db::Value existe = base_->Handle()->QueryValue(
      "SELECT 1 FROM TALVO_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :almoxarifado AND CODIGO_MATERIAL = :material",
      {{"almoxarifado", db::Value(almoxarifado)}, {"material", db::Value(material)}});
  if (!existe.IsNull()) return true;
  const std::string texto = "ATENÇÃO: O almoxarifado " + SemDecimais(almoxarifado) +
                            " não está permitido para o material/produto " + SemDecimais(material) +
                            "!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.";
  if (geracao_ == Geracao::V3 && ImportacaoAutomaticaMultiCTe()) throw std::runtime_error(texto);
  ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
  return false;
}

void ImportacaoXml::validaCfopEntrada() {
  const std::string cfopPara = RxMemoryData.FieldByName("CfopPara").AsString();
  const std::string de = CfopNumerico(RxMemoryData.FieldByName("CfopDe").AsString());
  const std::string para = CfopNumerico(cfopPara);
  const bool v3 = geracao_ == Geracao::V3;

  bool dentro = false, fora = false, de5 = false, de6 = false, de7 = false;
  if (!v3 || TipoDocumentoXML == "NFe") {
    // The 3.10 screen tests every document, a CT-e included, by the supplier's CFOP.
    de5 = ComecaCom(de, '5');
    de6 = ComecaCom(de, '6');
    de7 = ComecaCom(de, '7');
  } else {
    const bool excecao =
        vPermiteTrasporteInterestadual == 1 &&
        !base_->Handle()
             ->QueryValue("SELECT 1 FROM TALVO_MAT.CATEGORIA_EXCECAO_UF_CFOP WHERE UF = :uf"
                          " AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria",
                          {{"uf", db::Value(UfDestinatario)}, {"categoria", db::Value(edt_CategoriaEntrada)}})
             .IsNull();
    if (!excecao) (UF == UfDestinatario ? dentro : fora) = true;
  }

  const char* fim = nullptr;
  if (dentro && !ComecaCom(para, '1')) fim = kDentroEstado;
  else if (fora && !ComecaCom(para, '2')) fim = kForaEstado;
  else if (de5 && !ComecaCom(para, '1')) fim = kDentroEstado;
  else if (de6 && !ComecaCom(para, '2')) fim = kForaEstado;
  else if (de7 && !ComecaCom(para, '3')) fim = kExportacao;
  if (!fim) return;

  const std::string texto = "O CFOP informado " + cfopPara + fim;
  if (v3) throw std::runtime_error(nNF + " - " + texto);
  ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
  ui::Abort();
}

void ImportacaoXml::gravaArquivoXML(double notaEntrada) {
  // The bytes as they came (the parsed tree would add the elements its readers asked for), whole,
  // inside the caller's transaction.
  if (XmlRecebido.empty()) return;
  base_->Handle()->ExecuteWith(
      "UPDATE TALVO_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :xml WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
      {{"xml", db::Value(XmlRecebido)}, {"nota", db::Value(notaEntrada)}});
}

void ImportacaoXml::atualizaDadosCustoMedioUnitario(double notaEntrada) {
  if (!geraCustoMedio) return;
  FormulariosNotaEntrada* f = FormulariosNotaEntradaImportacao();
  if (!f) return;
  if (geracao_ == Geracao::V2 && f->ListaExiste() && f->TelaChamadaNotaEntrada()) f->MostraListaEmpresaAtual();
  // The items' post updates the header the list is on: on the legacy screen that must be the saved
  // invoice, not whichever one the list had current when "Dados XML" was opened.
  if (geracao_ == Geracao::V1 && f->ListaExiste()) f->PosicionaLista(notaEntrada);
  if (f->AbreItensNota(notaEntrada) == 0) return;
  f->RecalculaCustoMedioItens();
}

void ImportacaoXml::abreNotaImportada(double notaEntrada) {
  // Commits nothing: the save that wrote the invoice owns its transaction and ends it.
  FormulariosNotaEntrada* f = FormulariosNotaEntradaImportacao();
  if (!f) return;
  if (f->ListaExiste()) f->PosicionaLista(notaEntrada);
  f->AbreItensNota(notaEntrada);
  f->MarcaNotaImportada(notaEntrada);
}

void ImportacaoXml::PreparaTentativaGravacao() {
  ParametroCteGravado = false;
  RemoveDistribuicaoPadrao();
}

void ImportacaoXml::VerificaGravacao() {
  // The same checks the save makes before and inside its transaction (U_ImportacaoXmlGravacao.cpp).
  VerificaAntesTransacao();
  VerificaDentroTransacao();
}

}  // namespace compras
