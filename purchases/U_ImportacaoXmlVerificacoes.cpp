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

// A code field as a number; 0 when empty or no number.
double Numero(const db::Field& f) {
  if (f.IsNull()) return 0;
  if (f.IsNumeric()) return f.AsFloat();
  double v = 0;
  return db::TryStrToFloat(f.AsString(), v) ? v : 0;
}

// A text check box (AgruparMaterial) reads as true: "True", "T", "S" or a number other than 0.
bool Marcado(const db::Field& f) {
  if (f.IsNull()) return false;
  std::string t = f.AsString();
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (t == "TRUE" || t == "T" || t == "S") return true;
  double v = 0;
  return db::TryStrToFloat(t, v) && v != 0;
}

void PostaPendente(db::DataSet& t) {
  if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) t.Post();
}

// A dd/mm/yyyy text as a day number; 0 when empty or not a date.
double Dia(const std::string& texto) {
  if (texto.find_first_not_of(" /") == std::string::npos) return 0;
  try {
    return std::floor(db::StrToDateTime(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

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
  if (edt_CategoriaEntrada != 0) FSeqCategoriaEntrada = db::Value(edt_CategoriaEntrada);
  db::MemTable& itens = RxMemoryData;

  if (geracao_ == Geracao::V3) {
    for (db::DataSet* t : {static_cast<db::DataSet*>(&itens), static_cast<db::DataSet*>(&RxMDistribuicaoCusto),
                           static_cast<db::DataSet*>(&RxMTitulos)})
      PostaPendente(*t);
    VerificaOrdemCompraObrigatoria();
    VerificaVinculosCategoria();
    VerificaFornecedorTitulos();
    for (itens.First(); !itens.Eof(); itens.Next()) {
      validaUnidadeMedida(itens.FieldByName("UnidadeMaterial").AsString());
      verificaOrdemCompraDireta();
      if (!verificaAlmoxarifadoMaterial(Numero(itens.FieldByName("CodigoAlmoxarifado")),
                                        Numero(itens.FieldByName("ProdutoPara"))))
        ui::Abort();
      validaCfopEntrada();
    }
    PreparaTentativaGravacao();
    geraDistribuicaoOrdensCompra();
    geraDistribuicaoMultiCte();
    geraDistribuicaoFrete();
    CopiaDistribuicaoAux();
    VerificaSomaDistribuicao();
    VerificaSomaTitulos();
    return;
  }

  // The 3.10 screen: the dates and the category first, each refusal naming the document.
  geraCustoMedio = false;
  const auto recusa = [this](const std::string& texto) {
    Informacao(nNF + texto, ".:: Informação ::.");
    ui::Abort();
  };
  const double hoje = std::floor(db::NowLocal());
  if (edt_Data.find_first_not_of(" /") == std::string::npos)
    recusa(" - Operação não realizada! Data Entrada deve ser informada");
  if (hoje < Dia(edt_Data)) recusa(" - Operação não realizada! Data Entrada não pode ser superior a data atual.");
  if (Dia(edt_DataEmi) == 0 || hoje < Dia(edt_DataEmi))
    recusa(" - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.");
  if (edt_CategoriaEntrada == 0) recusa(" - Operação não realizada! Categoria de Entrada deve ser informada.");

  PostaPendente(itens);
  PostaPendente(RxMDistribuicaoCusto);
  const auto falta = [this](const std::string& texto, const char* titulo) {
    Informacao(nNF + texto, titulo);
    ui::Abort();
  };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (Marcado(itens.FieldByName("AgruparMaterial"))) continue;
    if (itens.FieldByName("ProdutoPara").AsString().empty())
      falta(" - Existe campo Para do produto que deve ser informado.", "informação");
    for (auto [campo, nome] : {std::pair{"CfopPara", "CFOP"}, std::pair{"IcmsPara", "ICMS"},
                               std::pair{"IpiPara", "IPI"}, std::pair{"CofinsPara", "Pis/Cofins"}})
      if (itens.FieldByName(campo).AsString().empty())
        falta(std::string(" - Existe campo Para do ") + nome + " que deve ser informado.", "Informação");
    validaCfopEntrada();
    const std::string cfop = itens.FieldByName("CfopPara").AsString();
    if (cfop.size() < 4) {
      ui::MessageDlg(nNF + " - O Campo CFOP Para " + cfop + " não pode ser menor que 4 dígitos.", ui::mtWarning,
                     ui::mbOK);
      ui::Abort();
    }
  }
  PreparaTentativaGravacao();
  geraDistribuicaoOrdensCompra();
  CopiaDistribuicaoAux();
  VerificaSomaDistribuicao();
  if (!RxMTitulos.IsEmpty()) VerificaSomaTitulos();

  // The entity's role: a client for a return category, a supplier otherwise.
  const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                         q_CategoriaEntrada.FindField("DEVOLUCAO") &&
                         q_CategoriaEntrada.FieldByName("DEVOLUCAO").AsInteger() == 1;
  const db::Params entidade{{"entidade", db::Value(IdEntidade)}};
  if (devolucao) {
    if (base_->Handle()->QueryValue("SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = :entidade",
                                    entidade)
            .IsNull())
      falta(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação");
  } else {
    const db::Value fornecedor = base_->Handle()->QueryValue(
        "SELECT CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :entidade", entidade);
    if (fornecedor.IsNull()) {
      codFornec = 0;
      falta(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.", "Informação");
    }
    codFornec = codigo_fornecedor = fornecedor.AsFloat();
  }
  if (EntidadeAtiva(IdEntidade) == 0) {
    ui::MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The warehouse of each item, which the writing tests right before the item's row: asked here so
  // that the refusal comes before anything is written.
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (Marcado(itens.FieldByName("AgruparMaterial"))) continue;
    if (!verificaAlmoxarifadoMaterial(Numero(itens.FieldByName("CodigoAlmoxarifado")),
                                      Numero(itens.FieldByName("ProdutoPara"))))
      ui::Abort();
  }
}

}  // namespace compras
