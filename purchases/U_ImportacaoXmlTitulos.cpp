// The payable titles of an imported invoice: the carrier's automatic instalments rebuilt by the
// category, the manual rows of a CT-e, the supplier of a row, the advance rows and the save's checks.
// Amounts are worked in whole cents so that no binary remainder decides a split or a comparison.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/db/DbError.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlTransportadora.h"

namespace compras {

namespace {

// A value in cents, half away from zero at the second decimal.
int64_t Centavos(double v) { return std::llround(db::DecimalRound(v, 2) * 100); }

// The document's decimal text ("1234.50"); empty counts 0; anything else raises the conversion error.
double NumeroXml(const std::string& texto) {
  if (texto.empty()) return 0;
  double v = 0;
  if (!db::TryStrToFloat(texto, v)) throw db::ConversionError("'" + texto + "' não é um valor numérico válido");
  return v;
}

// Null reads as 0. A carrier rule without lines has NUMERO and ULTIMA_PARCELA both null, so they
// compare equal as 0 and 0.
double NumeroOuZero(db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// The emission date "dd/mm/yyyy" as a date; empty ("//") when the document has none.
db::Value Emissao(const std::string& texto) {
  if (texto.empty() || texto == "//") return db::Value();
  return db::Value(db::StrToDateTime(texto));
}

// A null parent gives null, so nested calls stop quietly at the first missing level and need no
// test in between.
xmlbinding::IXMLNodePtr No(const xmlbinding::IXMLNodePtr& no, const char* nome) {
  return no ? no->Get_ChildNodes()->FindNode(nome) : nullptr;
}

// A missing element and an empty one both read as empty text.
std::string Filho(const xmlbinding::IXMLNodePtr& no, const char* nome) {
  xmlbinding::IXMLNodePtr f = No(no, nome);
  return f ? f->Get_Text() : "";
}

}  // namespace

// Rows start with Adiantamento 0, so only a row explicitly set to 1 counts as an advance when
// titles are rebuilt or edited.
void ImportacaoXml::LigaEventosTitulos() {
  if (Politica().adiantamentos) {
    RxMTitulos.OnNewRecord = [](db::DataSet& d) {
      d.FieldByName("Adiantamento").SetAsInteger(0);
      d.FieldByName("Sequencial").SetAsInteger(0);
    };
    RxMTitulos.OnCalcFields = [](db::DataSet& d) {
      d.FieldByName("AdiantamentoDescricao")
          .SetAsString(d.FieldByName("Adiantamento").AsInteger() == 1 ? "Adiantamento" : "");
    };
  }
  // Any write to Fornecedor runs the supplier lookup, also those made by NovoTitulo and
  // InsereTitulo. RazaoSocial must therefore be written after it.
  RxMTitulos.FieldByName("Fornecedor").OnChange = [this](db::Field& f) { FornecedorTituloAlterado(f); };
}

void ImportacaoXml::FornecedorTituloAlterado(db::Field& f) {
  if (f.IsNull()) return;
  db::Query q(base_);
  q.SQL().Add("select RAZAO_SOCIAL from TALVO_MAT.FORNECEDOR where CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
  q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(f.AsFloat());
  q.Open();
  if (q.IsEmpty()) {
    // An unknown supplier ends in an exception in each case: two generations show the message and
    // abort, the other throws the message itself.
    if (geracao_ == Geracao::V2) {
      Informacao(nNF + " - Fornecedor não existe!", "Títulos");
      ui::Abort();
    }
    if (geracao_ == Geracao::V1) {
      Informacao("Fornecedor não existe!", "Títulos");
      ui::Abort();
    }
    throw std::runtime_error("Fornecedor não existe!");
  }
  db::DataSet& t = f.GetDataSet();
  // The name goes into the row that changed. A row already being inserted or edited stays in that
  // state.
  if (t.State() == db::DataSetState::Browse) t.Edit();
  PoeTexto(t.FieldByName("RazaoSocial"), q.FieldByName("RAZAO_SOCIAL").AsString());
}

// Rebuilds the titles in a fixed order: read the carrier rule, remove the rows that are not
// advances, add up the advances left, then create either the rule's instalments or the charge
// found in the document.
void ImportacaoXml::geraTitulosAutomaticos() {
  if (geracao_ == Geracao::V1) {
    geraTitulosAutomaticosV1();
    return;
  }
  if (TipoDocumentoXML != "CTe") return;
  db::Query parcelas(base_);
  parcelas.Name = "Q_VerificaTransportadora";
  AbreParcelasTransportadora(parcelas, codFornec, edt_CategoriaEntrada);
  sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = TitulosAlteraveis = true;

  // The advances the load took stay; every other row is rebuilt on what they leave of the total.
  const bool comAdiantamentos = Politica().adiantamentos;
  // A row still being edited is given up first, as the walk below moves through the table and
  // deletes from it.
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
  int64_t adiantamentos = 0;
  RxMTitulos.DisableControls();
  try {
    const auto adiantamento = [&] {
      // Without advances in the policy the field is not read and every row is deleted.
      return comAdiantamentos && RxMTitulos.FieldByName("Adiantamento").AsInteger() == 1;
    };
    // A delete moves to a neighbour row: the walk starts again after each one.
    for (bool apagou = true; apagou;) {
      // Ends with a pass that deletes nothing. With an advance and rows X and Y, the first pass
      // removes X, the second Y, and the third finds only the advance.
      apagou = false;
      for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
        if (!adiantamento()) {
          RxMTitulos.Delete();
          apagou = true;
          break;
        }
    }
    // Only advances are left by now, so the sum needs no filter.
    for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
      adiantamentos += Centavos(RxMTitulos.FieldByName("Valor").AsFloat());
  } catch (...) {
    RxMTitulos.EnableControls();
    throw;
  }
  RxMTitulos.EnableControls();

  const std::string transportadora = parcelas.IsEmpty() ? "" : parcelas.FieldByName("RAZAO_SOCIAL").AsString();
  if (!parcelas.IsEmpty() && parcelas.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() == 1) {
    // Instalments made by the rule are not for the clerk to change: both buttons and the grid's
    // editing, opened above, are closed again.
    sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = TitulosAlteraveis = false;
    AcrescentaParcelasTransportadora(parcelas, adiantamentos, codFornec, transportadora, 0, false);
    return;
  }
  // Without a parsed CT-e no charge is added and only the advances remain.
  if (DocXMLCTe) AcrescentaCobrancaCTe(DocXMLCTe->Get_CTe()->Get_InfCte(), codFornec, transportadora, 0, adiantamentos);
}

void ImportacaoXml::NovoTitulo(const db::Value& valor, const std::string& numero, const std::string& vencimento,
                                     double dias, double fornecedor, const std::string& razao,
                                     const db::Value& sequencial, const db::Value& aprovado) {
  // The date is converted before Append, so a text that is no date raises its error with no row
  // open.
  const db::Value emissao = Emissao(vencimento);
  RxMTitulos.Append();
  try {
    RxMTitulos.FieldByName("Valor").SetValue(valor);
    PoeTexto(RxMTitulos.FieldByName("NumeroDuplicata"), numero);
    // Without a base date the due date stays empty and dias is not used.
    if (emissao.IsNull()) RxMTitulos.FieldByName("DataVencimento").Clear();
    else RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(emissao.AsFloat() + dias);
    RxMTitulos.FieldByName("Fornecedor").SetAsFloat(fornecedor);
    // Written after Fornecedor on purpose: the change event has just put the registered name here,
    // and the caller's name must replace it.
    PoeTexto(RxMTitulos.FieldByName("RazaoSocial"), razao);
    RxMTitulos.FieldByName("Sequencial").SetValue(sequencial);
    RxMTitulos.FieldByName("Aprovado").SetValue(aprovado);
    RxMTitulos.Post();
  } catch (...) {
    // The lookup or the Post can refuse the row; cancelling keeps a half-filled title out of the
    // table.
    if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
    throw;
  }
}

void ImportacaoXml::AcrescentaParcelasTransportadora(db::Query& parcelas, long long adiantamentos, double fornecedor,
                                                     const std::string& razao, int sequencial, bool carga) {
  // Each instalment its share of the total; the last one what the others leave.
  const int64_t total = Centavos(NumeroXml(ValorTotal)) - adiantamentos;
  int64_t acumulado = 0;
  for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
    const double numero = NumeroOuZero(parcelas.FieldByName("NUMERO"));
    const double ultima = NumeroOuZero(parcelas.FieldByName("ULTIMA_PARCELA"));
    const bool criterioS = parcelas.FieldByName("CRITERIO_APROVACAO_PARCELAS").AsString() == "S";
    // Outside the load the last instalment takes the remainder. During the load (carga) it does so
    // only under criterion S, and otherwise takes its own percentage.
    const bool resto = numero == ultima && (!carga || criterioS);
    int64_t valor;
    if (resto) {
      // With 10000 cents and three instalments of 33.33 percent, the first two get 3333 each and
      // the last 10000 - 6666 = 3334, so no cent is lost.
      valor = total - acumulado;
    } else {
      const double percentual = NumeroOuZero(parcelas.FieldByName("PERCENTUAL"));
      valor = std::llround(db::DecimalRound(percentual * static_cast<double>(total) / 100.0, 0));
      acumulado += valor;
    }
    // A share of zero or less, as when the advances cover the total, gives no row and uses no
    // sequence number.
    if (valor <= 0) continue;
    // Only the first of several instalments is approved: of three, number 1 gets 1 and the others
    // 0. A single instalment gets 0.
    const bool aprovado = numero == 1 && ultima > 1 && (!carga || criterioS);
    NovoTitulo(db::Value(static_cast<double>(valor) / 100.0), NumeroNota, DataEmissao,
                     NumeroOuZero(parcelas.FieldByName("DIAS_VENCIMENTO")), fornecedor, razao, db::Value(sequencial),
                     db::Value(aprovado ? 1 : 0));
    ++sequencial;
  }
}

void ImportacaoXml::AcrescentaDuplicatasNFe(const xmlbinding::IXMLNodePtr& infNFe, double fornecedor,
                                            const std::string& razao) {
  int sequencial = 1;
  for (xmlbinding::IXMLNodePtr n = No(No(infNFe, "cobr"), "dup"); n; n = n->NextSibling()) {
    // The sibling walk also meets text nodes, such as the white space between elements.
    if (n->Get_NodeType() != xmlbinding::ntElement) continue;
    const std::string valor = Filho(n, "vDup");
    // A missing vDup leaves the value null and not 0, so VerificaSomaTitulos can stop on it. The
    // due date is dVenc itself, with no days added.
    NovoTitulo(valor.empty() ? db::Value() : db::Value(NumeroXml(valor)), Filho(n, "nDup"),
                     DataXml(Filho(n, "dVenc")), 0, fornecedor, razao, db::Value(sequencial), db::Value(0));
    ++sequencial;
  }
}

void ImportacaoXml::AcrescentaCobrancaCTe(const xmlbinding::IXMLNodePtr& infCte, double fornecedor,
                                          const std::string& razao, int sequencial, long long adiantamentos) {
  // "fat" and every element after it ("dup" ones carry no vOrig).
  xmlbinding::IXMLNodePtr fat = No(No(No(infCte, "infCTeNorm"), "cobr"), "fat");
  for (xmlbinding::IXMLNodePtr n = fat; n; n = n->NextSibling()) {
    if (n->Get_NodeType() != xmlbinding::ntElement) continue;
    const std::string texto = Filho(n, "vOrig");
    if (texto.empty()) {
      // The value stays empty here; the save does not go through until it is filled in or the row
      // deleted.
      NovoTitulo(db::Value(), NumeroNota, DataEmissao, 0, fornecedor, razao, db::Value(sequencial),
                       db::Value(0));
    } else {
      // The advances kept come off the charge; a charge they cover gives no row.
      int64_t valor = Centavos(NumeroXml(texto));
      // Advances of 300.00 against charges of 200.00 and 500.00: the first is wholly covered and
      // gives no row, the 100.00 left over lowers the second to 400.00.
      const int64_t tirado = std::min<int64_t>(adiantamentos, valor);
      valor -= tirado;
      adiantamentos -= tirado;
      // A charge that was zero in the document keeps its row; only one brought to zero by advances
      // is dropped.
      if (tirado == 0 || valor > 0)
        NovoTitulo(db::Value(static_cast<double>(valor) / 100.0), NumeroNota, DataEmissao, 0, fornecedor, razao,
                         db::Value(sequencial), db::Value(0));
    }
    // The number moves on even when the charge gave no row, unlike in the carrier's instalments.
    ++sequencial;
  }
}

void ImportacaoXml::InsereTitulo() {
  if (TipoDocumentoXML != "CTe") return;
  // Converted before Append, so a bad date leaves no open row.
  const db::Value emissao = Emissao(DataEmissao);
  RxMTitulos.Append();
  try {
    // Zero counts as a value in VerificaSomaTitulos, where a null would stop the save.
    RxMTitulos.FieldByName("Valor").SetAsFloat(0);
    RxMTitulos.FieldByName("NumeroDuplicata").SetAsString("0");
    if (!emissao.IsNull()) RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(emissao.AsFloat());
    // The legacy screen keeps the entity in codFornec and the supplier in codigo_fornecedor.
    RxMTitulos.FieldByName("Fornecedor").SetAsFloat(geracao_ == Geracao::V1 ? codigo_fornecedor : codFornec);
    // Follows the supplier code, whose change event also fills this field.
    PoeTexto(RxMTitulos.FieldByName("RazaoSocial"), L_Remetente);
    RxMTitulos.Post();
  } catch (...) {
    if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
    throw;
  }
}

void ImportacaoXml::ExcluiTitulo() {
  if (TipoDocumentoXML != "CTe") return;
  // Pending changes are discarded so that the delete starts from a table in browse state.
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
  if (!RxMTitulos.IsEmpty()) RxMTitulos.Delete();
}

void ImportacaoXml::PesquisaFornecedorTitulo() {
  if (RxMTitulos.IsEmpty()) return;  // no row to take the supplier
  const std::string codigo = geracao_ == Geracao::V1 ? pesquisaCodigo(6) : pesquisaCampo(6);
  // No choice, or a code that is no number, leaves the row untouched.
  if (codigo.empty()) return;
  double valor = 0;
  if (!db::TryStrToFloat(codigo, valor)) return;
  if (RxMTitulos.State() == db::DataSetState::Browse) RxMTitulos.Edit();
  // Setting the code is enough: the change event looks up the name. The row stays in edit state,
  // and VerificaSomaTitulos posts it if nothing did before.
  RxMTitulos.FieldByName("Fornecedor").SetAsFloat(valor);
}

bool ImportacaoXml::TituloEditavel() {
  // An empty table answers true before any field is read.
  if (!Politica().adiantamentos || RxMTitulos.IsEmpty()) return true;
  return RxMTitulos.FieldByName("Adiantamento").AsInteger() != 1;
}

void ImportacaoXml::VerificaFornecedorTitulos() {
  if (geracao_ != Geracao::V3 || RxMTitulos.IsEmpty()) return;
  // Compares the row the table is on; an empty supplier reads as 0.
  if (NumeroOuZero(RxMTitulos.FieldByName("Fornecedor")) == codFornecNf) return;
  if (ui::MessageDlg("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\n"
                     "Deseja realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
    return;
  Informacao("Operação não realizada!", ".:: Informação ::.");
  // Any answer but Yes stops the save through the exception that Abort raises.
  ui::Abort();
}

void ImportacaoXml::VerificaSomaTitulos() {
  // The row being typed is posted first, or its new value would be missing from the sum. A table
  // without titles then passes with no comparison.
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Post();
  if (RxMTitulos.IsEmpty()) return;
  int64_t soma = 0;
  const db::Bookmark marca = RxMTitulos.GetBookmark();
  RxMTitulos.DisableControls();
  try {
    for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next()) {
      db::Field& valor = RxMTitulos.FieldByName("Valor");
      // A row without a value cannot be paid (a CT-e's "dup" after its "fat" comes so): the save
      // stops on it, the row current, before anything is written.
      if (valor.IsNull()) {
        // Controls come back before the message, so the grid can show the row it speaks of.
        RxMTitulos.EnableControls();
        const std::string numero = RxMTitulos.FieldByName("NumeroDuplicata").AsString();
        Informacao((geracao_ == Geracao::V2 ? nNF + " - " : std::string()) + "O título " +
                       (numero.empty() ? std::string() : numero + " ") +
                       "está sem valor. Informe o valor do título ou exclua a linha.",
                   geracao_ == Geracao::V3 ? ".:: Informação ::." : "Informação");
        ui::Abort();
      }
      // In cents 0.10 and 0.20 give exactly 30, where a sum of doubles would differ from 0.30.
      soma += Centavos(valor.AsFloat());
    }
  } catch (const ui::EAbort&) {
    // The only abort in this loop has already enabled the controls; enabling them here again would
    // unbalance the pair.
    throw;
  } catch (...) {
    RxMTitulos.EnableControls();
    throw;
  }
  // A finished walk returns to the clerk's row. The refusal above skips this, leaving the row
  // without value current.
  if (!marca.IsEmpty() && RxMTitulos.BookmarkValid(marca)) RxMTitulos.GotoBookmark(marca);
  RxMTitulos.EnableControls();
  const int64_t total = Centavos(NumeroXml(ValorTotal));
  // Advance rows are in the sum, which matches the rebuild: it takes them off ValorTotal before
  // creating the other rows.
  if (soma == total) return;
  if (geracao_ == Geracao::V2)
    Informacao(nNF + " - Valor dos Títulos não confere com os itens da nota.", "Informação");
  else if (geracao_ == Geracao::V1) Informacao("Valor dos Títulos não confere com os itens da nota.", "Informação");
  else Informacao("Valor dos Títulos não confere com os itens da nota.", ".:: Informação ::.");
  ui::Abort();
}

ImportacaoXml::MarcaDocumento ImportacaoXml::MarcaDocumentoRelacionado(int notaNaoEncontrada, const std::string& tipo,
                                                                       const std::string& situacao) {
  // Besides giving the colour, the method switches on the notices that MostraTitulos shows. It
  // never switches them off.
  if (!Politica().situacaoDocRelacionado || TipoDocumentoXML != "CTe") return MarcaDocumento::Nenhuma;
  // Tested first, so a note not found is red whatever its situation.
  if (notaNaoEncontrada == 1) {
    lbDocRefNaoEncontrado = tipo == "Não Encon."
                                ? "Documento Referenciado não encontrado"
                                : "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não "
                                  "está fechada";
    pnlDocRefNaoEncontrado_Visible = true;
    return MarcaDocumento::Vermelha;
  }
  // rfind with position 0 tests the first letter. A type starting with E passes unmarked only in
  // situation F, one starting with S only in situation I.
  if (tipo.rfind("E", 0) == 0 && situacao != "F") {
    lbDocRefNaoEncontrado =
        "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada";
    pnlDocRefNaoEncontrado_Visible = true;
    return MarcaDocumento::Vermelha;
  }
  if (tipo.rfind("S", 0) == 0 && situacao != "I") {
    pnlDocRefNaoEncontradoSaida_Visible = true;
    return MarcaDocumento::Azul;
  }
  return MarcaDocumento::Nenhuma;
}

}  // namespace compras
