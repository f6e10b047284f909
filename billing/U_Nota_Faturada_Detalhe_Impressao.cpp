/*
 * Drives a dialog that lists the invoices of a load list with open collection titles and prints
 * their bank slips. The constructor builds the controls and query texts; FormShow then expects
 * Q_Nota to be open already, marks its rows and proposes a bank and a first slip number. Printing
 * runs in a fixed order: check the number, store the selected invoice keys under key 0 of
 * TALVO.CLAUSULA_IN, settle on one bank, prepare the slip query, hand it to DespachaImpressao, and
 * reread the list. The grid selection, the key table and the shared printer object RDprint carry
 * state between those steps. The functions at the end give callers replaceable print hooks, a
 * shared factory object and the matrix printer settings.
 */
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"

#include <set>

#include "billing/RomaneioMarchant.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "foundation/DespachoImpressao.h"

// The constructor does not fill this in, so it stays null until whoever creates the dialog assigns
// it.
TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace {

// The invoices of a load list with open collection titles, one row per title
// bank and invoice; the client is the title's (merchant form: the invoice's).
// A cancelled or denied invoice has no slip to print, as it has no invoice.
std::string SqlNota(bool marchant) {
  // Decides whose registration and address the row shows: the title's client, or in the merchant
  // form the invoice's, which can be a different one.
  const std::string cliente = marchant ? "N.CODIGO_CLIENTE" : "T.CODIGO_CLIENTE";
  // The collection address is taken or dropped as a block: a blank ENDERECO_COBRANCA switches
  // number, postcode, city and state to the main address too, so that two addresses are never
  // mixed. MORA goes out as a fraction, so 3 percent becomes 0.03. With DISTINCT, Oracle accepts
  // in ORDER BY just what is selected, so N.NOTA_SAIDA has to stay in the column list. An invoice
  // whose titles lie with two banks gives two rows.
  return std::string(
             "SELECT /*PRG# 4493*/ DISTINCT T.CODIGO_BANCO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL,"
             " N.DATA_EMISSAO, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL,"
             " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.ENDERECO ELSE C.ENDERECO_COBRANCA END"
             "   ENDERECO_COBRANCA,"
             " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.NUMERO ELSE C.NUMERO_COBRANCA END NUMERO_COBRANCA,"
             " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CEP ELSE C.CEP_COBRANCA END CEP,"
             " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CIDADE ELSE C.CIDADE_COBRANCA END DESCRICAO,"
             " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.UF ELSE C.UF_COBRANCA END UF,"
             " CASE T.SITUACAO WHEN 'G' THEN 'Gerado' WHEN 'I' THEN 'Impresso' ELSE '' END SITUACAO,"
             " CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA ELSE E.PERCENTUAL_MORA_DIARIA END"
             "   / 100 MORA, ") +
         kPedidosMarchantRomaneio + " MARCHANT, R.DISTRIBUIR" +
         (marchant ? ", P.SEQUENCIAL_CATEGORIA_PEDIDO, 'M' ORIGEM" : "") +
         "  FROM TALVO_FIN.TITULO_RECEBER T"
         "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
         "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO"
         "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
         "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
         "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
         "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = " +
         cliente +
         " WHERE T.DATA_BAIXA IS NULL AND E.TIPO = 'CO' AND P.SEQUENCIAL_ROMANEIO = :romaneio"
         "   AND N.SITUACAO IN ('G', 'I')"
         " ORDER BY N.NOTA_SAIDA";
}

// Is there an order of the load list priced by an index other than 1.
const char* kSqlIndice =
    "SELECT /*PRG# 4493*/ P.SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NVL(TP.CODIGO_INDICE, 1) <> 1"
    "   AND (:nota = 'F' OR P.SEQUENCIAL_PEDIDO IN (SELECT NS.SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA NS"
    "                                                WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida))";

// The open collection titles of the invoices the run appends, with what the
// dot-matrix layouts print. The amount follows the title's price index at
// the base date (no rate for the day: factor 1).
const char* kSqlImpressaoBoleto =
    "SELECT /*PRG# 4493*/ DISTINCT :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,"
    " titulo_receber.SEQUENCIAL_TITULO_RECEBER, titulo_receber.DATA_EMISSAO, titulo_receber.NUMERO_TITULO,"
    " titulo_receber.NUMERO_TITULO_BANCO, titulo_receber.DATA_DESCONTO, titulo_receber.MORA_DIARIA,"
    " CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN titulo_receber.DATA_VENCIMENTO_ORIGINAL"
    "      ELSE titulo_receber.DATA_VENCIMENTO END DATA_VENCIMENTO,"
    " ROUND(titulo_receber.VALOR * CASE WHEN NVL(titulo_receber.CODIGO_INDICE, 1) = 1 THEN 1"
    "   ELSE NVL(NULLIF(TALVO_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base), 0), 1) END, 2) VALOR,"
    " ROUND(ROUND(titulo_receber.VALOR * CASE WHEN NVL(titulo_receber.CODIGO_INDICE, 1) = 1 THEN 1"
    "   ELSE NVL(NULLIF(TALVO_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base), 0), 1) END, 2)"
    "   * NVL(titulo_receber.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,"
    " EMP.CODIGO_EMPRESA, EMP.CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA, C.RAZAO_SOCIAL,"
    " TALVO.FORMATA_CNPJ(C.CGC) CNPJ_CLIENTE,"
    " C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO ENDERECO_BAIRRO_CLIENTE,"
    " 'CEP: ' || C.CEP_COBRANCA || ' - ' || C.CIDADE_COBRANCA CEP_CIDADE_CLIENTE,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.ENDERECO || ' ' || C.NUMERO"
    "      ELSE C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA END ENDERECO,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.BAIRRO ELSE C.BAIRRO_COBRANCA END BAIRRO,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CEP ELSE C.CEP_COBRANCA END CEP,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.UF ELSE C.UF_COBRANCA END UF,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CIDADE ELSE C.CIDADE_COBRANCA END CIDADE,"
    " C.RAZAO_SOCIAL || ', ' || TALVO.FORMATA_CNPJ(C.CGC) NOME_CGC_CLIENTE,"
    " C.CODIGO_CLIENTE || '/' || P.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,"
    " P.CODIGO_REPRESENTANTE, C.CODIGO_CLIENTE, E.VALOR_MINIMO VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL,"
    " ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,"
    " CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA ELSE E.PERCENTUAL_MORA_DIARIA END / 100 MORA"
    "  FROM TALVO_FIN.TITULO_RECEBER titulo_receber"
    "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
    "    ON RT.SEQUENCIAL_TITULO_RECEBER = titulo_receber.SEQUENCIAL_TITULO_RECEBER"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_MAT.NOTA_SAIDA nota_saida ON nota_saida.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = titulo_receber.ID_ESPECIE_COBRANCA"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = titulo_receber.CODIGO_CLIENTE"
    "  JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = titulo_receber.CODIGO_EMPRESA"
    " WHERE titulo_receber.DATA_BAIXA IS NULL AND E.TIPO = 'CO'"
    "   AND (titulo_receber.CODIGO_BANCO = :banco OR :banco = 0)\n";

}  // namespace

// Builds the whole dialog in code and connects the handlers last, when the controls they touch
// exist. It opens no query; the data-dependent state is set in FormShow.
TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(ui::Component* owner, std::string_view name)
    : TFilter(owner, name) {
  SetCaption("Detalhe Nota Faturada");
  SetClientSize(760, 420);
  SetPosition(ui::Position::ScreenCenter);
  // Takes the address of Database1 inside the library data module, which therefore has to exist
  // before this dialog is constructed and to outlive its queries.
  for (db::Query* q : {&Q_Nota, &Q_NotaMarchant, &Q_Indice, &Q_Impressao_Boleto, &Q_Impressao_Boleto_Laser})
    q->SetDatabase(&DataModule_Library->Database1);
  Q_Nota.SQL().SetText(SqlNota(false));
  Q_NotaMarchant.SQL().SetText(SqlNota(true));
  Q_Indice.SQL().SetText(kSqlIndice);
  // This base text has no invoice filter. b_imprimeClick replaces it with the output of
  // SqlImpressaoBoleto, which adds the filter and the sort order.
  Q_Impressao_Boleto.SQL().SetText(kSqlImpressaoBoleto);
  Q_Impressao_Boleto_Laser.SQL().SetText(SqlBoletoLaser());
  // Tied to the opening so that the format is set again whenever ReabreLista closes and reopens
  // the query.
  Q_Nota.AfterOpen = [this](db::DataSet&) { Q_NotaAfterOpen(); };

  // The base's OK and Cancela give way to the dialog's own buttons.
  for (ui::SpeedButton* b : {B_OK, B_Cancela}) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  b_imprime = new ui::SpeedButton(this, "b_imprime", ToolBar1);
  b_imprime->SetCaption("&Imprimir");
  B_ImpressaoLaser = new ui::SpeedButton(this, "B_ImpressaoLaser", ToolBar1);
  B_ImpressaoLaser->SetCaption("Impressão a &Laser");
  // Stays hidden until FormShow has read the company's laser parameter.
  B_ImpressaoLaser->SetVisible(false);
  b_Sair = new ui::SpeedButton(this, "b_Sair", ToolBar1);
  b_Sair->SetCaption("&Sair");

  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w = 150) {
    auto* l = new ui::Label(this, nome);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
  };
  auto numero = [this](const char* nome, int x, int y, int w) {
    auto* e = new ui::NumberEdit(this, nome);
    e->SetDecimalPlaces(0);
    // These boxes hold codes, not quantities: bank 1234 must not read as 1,234, and fractions make
    // no sense.
    e->SetThousands(false);
    e->SetBounds(x, y, w, 22);
    return e;
  };
  Label1 = rotulo("Label1", "Banco", 12, 50, 60);
  CurrencyEdit1 = numero("CurrencyEdit1", 12, 68, 60);
  b_banco = new ui::SpeedButton(this, "b_banco");
  b_banco->SetCaption("...");
  b_banco->SetHint("Pesquisa Bancos");
  b_banco->SetBounds(74, 68, 24, 22);
  Label5 = rotulo("Label5", "<Todos>", 104, 71, 200);
  Label5->SetFontBold(true);
  Label2 = rotulo("Label2", "Data Base", 316, 50, 100);
  DezeziDateTimeEdit1 = new ui::DateEdit(this, "DezeziDateTimeEdit1");
  DezeziDateTimeEdit1->SetBounds(316, 68, 100, 22);
  Label3 = rotulo("Label3", "Nro. 1º Boleto", 428, 50, 150);
  boleto_1 = numero("boleto_1", 428, 68, 150);
  Label4 = rotulo("Label4", "Confirme Nro. 1º Boleto", 590, 50, 160);
  boleto_2 = numero("boleto_2", 590, 68, 150);

  CheckBox1 = new ui::CheckBox(this, "CheckBox1");
  CheckBox1->SetCaption("Selecionar Todos");
  CheckBox1->SetBounds(12, 100, 200, 20);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetBounds(12, 124, 736, 284);
  // ListaSelecionadas, BancoDaImpressao and ReabreLista all work on the set of selected rows, so
  // printing several invoices in one run depends on this.
  DBGrid1->SetMultiSelect(true);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CODIGO_BANCO", "Banco", 50},     {"NOTA_SAIDA", "Nota Fiscal", 76},
                 {"DATA_EMISSAO", "Data Emissão", 84}, {"VALOR_TOTAL", "Valor Total", 90},
                 {"CGC", "CNPJ", 120},              {"RAZAO_SOCIAL", "Razão Social", 210},
                 {"SITUACAO", "Situação Título", 90}};
  for (const auto& c : colunas) {
    // The field name goes into the component name to keep the columns apart under one owner, for
    // example DBGrid1CGC and DBGrid1SITUACAO.
    auto* col = new ui::GridColumn(this, std::string("DBGrid1") + c.campo, DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // Wrapped in std::string to compare the characters; comparing two plain char pointers would
    // compare addresses.
    if (std::string(c.campo) == "SITUACAO") col->SetAlignment(Qt::AlignCenter);
  }
  DBGrid1->SetDataSource(&DS_Nota);

  PreparaImpressoraBoletos(RDprint);

  // Both texts are copied here, before any print run changes the SQL of the first query.
  sql_impressao_boleto = Q_Impressao_Boleto.SQL().Text();
  sql_boleto_laser = Q_Impressao_Boleto_Laser.SQL().Text();

  b_Sair->OnClick = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::b_SairClick);
  b_imprime->OnClick = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick);
  B_ImpressaoLaser->OnClick = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick);
  CheckBox1->OnClick = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click);
  CurrencyEdit1->OnExit = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit);
  CurrencyEdit1->OnKeyDown = [this](ui::Component* s, int& k, int sh) { CurrencyEdit1KeyDown(s, k, sh); };
  b_banco->OnClick = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick);
  OnShow = ui::Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::FormShow);
}

void TF_Nota_Faturada_Detalhe_Impressao::Q_NotaAfterOpen() {
  // The zeros in the pattern force a digit before the decimal sign and two after it, so half a
  // unit shows as zero and fifty hundredths. The test on the pointer skips the format if the query
  // has no such column.
  if (db::Field* f = Q_Nota.FindField("VALOR_TOTAL")) f->DisplayFormat = "###,###,##0.00";
}

// Sets the starting state from the configuration, the company's parameters and the rows of Q_Nota.
// The order matters: the selection is made first, then the first row supplies the bank.
void TF_Nota_Faturada_Detalhe_Impressao::FormShow(ui::Component*) {
  const db::Value metodo = LeConfiguracao("calculo_faturamento");
  Metodo_Faturamento = metodo.IsNull() ? "" : metodo.AsString();
  Calculo_Mora = LeConfiguracao("calculo_mora").AsString();
  Calculo_Multa = LeConfiguracao("calculo_multa").AsString();

  // Zero in Empresa means that no company was set, and the current one is used. The laser
  // parameter and the line of business are both read for this company.
  const double empresa = Empresa == 0 ? static_cast<double>(EmpresaAtual()) : Empresa;
  const db::Value laser = BuscaCampo("TALVO_FIN.PARAMETROS", "IMPRIME_BOLETO_LASER", "CODIGO_EMPRESA", db::Value(empresa));
  const bool imprimeLaser = !laser.IsNull() && laser.AsFloat() == 1;
  // With the parameter at 1 the two print buttons swap roles: laser appears and the matrix button
  // is disabled. A null or any other value leaves the matrix button in use.
  B_ImpressaoLaser->SetVisible(imprimeLaser);
  b_imprime->SetEnabled(!imprimeLaser);
  // Kept for b_imprimeClick, which applies a number range for two of these codes.
  RamoAtividade = RamoAtividadeEmpresa(empresa);

  // Called directly so that the dialog starts with the whole list marked.
  CheckBox1Click(CheckBox1);
  Q_Nota.First();
  // A closed or empty list gives no row to read, and the bank then becomes 0, which stands for all
  // banks.
  const db::Field* bancoLinha = Q_Nota.Active() && !Q_Nota.IsEmpty() ? Q_Nota.FindField("CODIGO_BANCO") : nullptr;
  CurrencyEdit1->SetValue(bancoLinha ? bancoLinha->AsFloat() : 0);
  // Run by hand because the user has not left the field yet; without it Label5 would not name the
  // bank just filled in.
  CurrencyEdit1Exit(CurrencyEdit1);

  // Enabled state and colour change together, so a locked box also looks locked.
  auto cor = [](ui::NumberEdit* e, bool ligado) {
    e->SetEnabled(ligado);
    e->SetColor(ligado ? QColor(Qt::white) : ui::ReadOnlyColor());
  };
  // The laser route takes no typed slip number, so both boxes are locked and zeroed. A null or
  // zero parameter goes to the other branch.
  if (!laser.IsNull() && laser.AsFloat() != 0) {
    for (ui::NumberEdit* e : {boleto_1, boleto_2}) {
      cor(e, false);
      e->SetValue(0);
    }
  } else {
    // Both boxes receive the same proposal, so the confirmation check in b_imprimeClick passes
    // unless the clerk edits one of them. A null result leaves the boxes as they are, and the
    // clerk types the number.
    const db::Value proximo = ProximoNumeroBoleto();
    if (!proximo.IsNull()) {
      for (ui::NumberEdit* e : {boleto_1, boleto_2}) {
        cor(e, true);
        e->SetValue(proximo.AsFloat());
      }
    }
  }
  CurrencyEdit1->SetFocus();
}

// Picks the title with the highest sequence among those whose bank number has 11 characters, and
// adds 1 to that title's number. It is the latest title that counts, not the largest number: if
// title 50 holds 00000000900 and title 60 holds 00000000120, the result is 121. Leading zeros go
// with TO_NUMBER. The result is null when no title has such a number.
db::Value TF_Nota_Faturada_Detalhe_Impressao::ProximoNumeroBoleto() {
  // After the last number of 11 characters stored, over every company and bank.
  return DataModule_Library->Database1.Session().QueryValue(
      "SELECT /*PRG# 4493*/ TO_NUMBER(T.NUMERO_TITULO_BANCO) + 1 FROM TALVO_FIN.TITULO_RECEBER T"
      " WHERE T.SEQUENCIAL_TITULO_RECEBER = (SELECT MAX(X.SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER X"
      "                                       WHERE LENGTH(X.NUMERO_TITULO_BANCO) = 11)");
}

// Appends the invoice filter and the sort to the base query, which ends inside its WHERE clause so
// that a further condition can follow. The filter reads the rows with CHAVE = 0, so
// ListaSelecionadas has to fill them before the query is opened. The text stays the same however
// many invoices are selected. The sort column must stay in the base query's DISTINCT list.
std::string TF_Nota_Faturada_Detalhe_Impressao::SqlImpressaoBoleto() {
  return std::string(kSqlImpressaoBoleto) +
         "and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0) \n"
         " order by titulo_receber.numero_titulo ";
}

void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click(ui::Component*) {
  if (!Q_Nota.Active()) return;
  // Selecting walks the data set; with the controls detached, the grid does not follow that
  // movement row by row.
  Q_Nota.DisableControls();
  DBGrid1->SelectAll();
  // Leaves the cursor on the first row after the selection.
  Q_Nota.First();
  Q_Nota.EnableControls();
}

// Translates the bank code into the caption beside it. Code 0 is no bank in the table but the
// choice of all banks, so it skips the lookup.
void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(ui::Component*) {
  const double codigo = CurrencyEdit1->Value();
  Label5->SetCaption(codigo == 0 ? "<Todos>"
                                 : BuscaCampo("TALVO_FIN.BANCO", "Nome", "Codigo_Banco", db::Value(codigo)).AsString());
}

// F3 goes through the button's click, so keyboard and mouse share one search path.
void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3) b_banco->Click();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick(ui::Component*) {
  CurrencyEdit1->SetFocus();
  if (!F_PesquisaGlobal) return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "select codigo_banco \"Código\", nome \"Nome\" from talvo_fin.banco where nome like :wordsearch");
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  // A null result means that no bank was chosen; the code and the caption stay as they were.
  if (codigo.IsNull()) return;
  CurrencyEdit1->SetValue(codigo.AsFloat());
  // Refreshes the caption, which would otherwise still name the previous bank.
  CurrencyEdit1Exit(CurrencyEdit1);
}

void TF_Nota_Faturada_Detalhe_Impressao::b_SairClick(ui::Component*) { Close(); }

// Turns the grid selection into the invoice keys that the slip query filters on, kept both as rows
// under key 0 and as the comma-separated text clausula_in. Returns false when the list is closed
// or nothing is selected, with both already emptied.
bool TF_Nota_Faturada_Detalhe_Impressao::ListaSelecionadas() {
  clausula_in.clear();
  // Clearing comes before the early return, so keys of an earlier run cannot slip into the next
  // one.
  LimpaClausulaIn(0);
  if (!Q_Nota.Active() || DBGrid1->SelectedCount() == 0) return false;
  std::set<double> chaves;
  Q_Nota.DisableControls();
  // Reading a selected row means moving the cursor to it, so the current position is saved here
  // and restored after the loop.
  const db::Bookmark atual = Q_Nota.GetBookmark();
  for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
    Q_Nota.GotoBookmark(b);
    const double chave = Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    if (!chaves.insert(chave).second) continue;  // an invoice of two banks is one invoice
    InsereClausulaIn(0, TVariant::Float(chave));
    // Selected rows with the keys 101, 101 and 102 give the text "101,102" and two rows in the
    // table.
    clausula_in += (clausula_in.empty() ? "" : ",") + db::FloatToStr(chave);
  }
  Q_Nota.GotoBookmark(atual);
  Q_Nota.EnableControls();
  return true;
}

// Finds the bank whose layout the run uses and returns it through codigo. A bank typed by the user
// wins without a look at the rows. With 0, the selected rows decide: all from bank 341 gives 341,
// while rows from 341 and 237 bring up the warning and return false. One run uses a single layout,
// so the banks cannot be mixed.
bool TF_Nota_Faturada_Detalhe_Impressao::BancoDaImpressao(double& codigo) {
  codigo = CurrencyEdit1->Value();
  if (codigo != 0) return true;
  std::set<double> bancos;
  Q_Nota.DisableControls();
  const db::Bookmark atual = Q_Nota.GetBookmark();
  for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
    Q_Nota.GotoBookmark(b);
    bancos.insert(Q_Nota.FieldByName("CODIGO_BANCO").AsFloat());
  }
  Q_Nota.GotoBookmark(atual);
  Q_Nota.EnableControls();
  if (bancos.size() > 1) {
    ui::MessageDlg("Os títulos selecionados são de mais de um banco. Informe o banco.", ui::mtWarning, ui::mbOK);
    CurrencyEdit1->SetFocus();
    return false;
  }
  // At this point the set holds at most one bank. An empty selection would leave codigo at 0, but
  // b_imprimeClick has ruled that out through ListaSelecionadas.
  if (!bancos.empty()) codigo = *bancos.begin();
  return true;
}

// Rereads the list so that it shows the title status after a run, and can carry the selection
// over. Bookmarks belong to the rows of the old result, so the marks are remembered by invoice and
// bank, the pair that tells two rows of one invoice apart. A row that no longer comes back from
// the query just loses its mark.
void TF_Nota_Faturada_Detalhe_Impressao::ReabreLista(bool mantemSelecao) {
  std::set<std::pair<std::string, std::string>> marcadas;  // invoice and bank of each selected row
  if (mantemSelecao && Q_Nota.Active()) {
    const db::Bookmark atual = Q_Nota.GetBookmark();
    Q_Nota.DisableControls();
    for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
      Q_Nota.GotoBookmark(b);
      marcadas.insert({Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsString(), Q_Nota.FieldByName("CODIGO_BANCO").AsString()});
    }
    Q_Nota.GotoBookmark(atual);
    Q_Nota.EnableControls();
  }
  // The query runs again only after a close and a new open; the keys had to be collected before
  // this point.
  Q_Nota.Close();
  Q_Nota.Open();
  DBGrid1->ClearSelection();  // the marks were of the rows read before
  if (marcadas.empty()) return;
  Q_Nota.DisableControls();
  // Walks the new rows and marks those whose pair was remembered, whatever position they now have.
  for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next())
    if (marcadas.count({Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsString(), Q_Nota.FieldByName("CODIGO_BANCO").AsString()}))
      DBGrid1->SetCurrentRowSelected(true);
  Q_Nota.First();
  Q_Nota.EnableControls();
}

// Lists the files written by a run in one message, one per line, with the heading in singular or
// plural. An empty list shows nothing.
void AvisaArquivosDosBoletos(const std::vector<std::string>& arquivos) {
  if (arquivos.empty()) return;
  std::string texto = arquivos.size() == 1 ? "Boletos gravados no arquivo:" : "Boletos gravados nos arquivos:";
  for (const std::string& a : arquivos) texto += "\n" + a;
  ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
}

// Runs the matrix print from the checks to the reread list. Each failed check returns before the
// dispatch, with a message to the user.
void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick(ui::Component*) {
  clausula_in.clear();
  // Emptied before the first check, so a run that stops early leaves no keys behind.
  LimpaClausulaIn(0);
  const double primeiro = boleto_1->Value();
  if (primeiro == 0) {
    ui::MessageDlg("Digite o número do primeiro boleto!", ui::mtError, ui::mbOK);
    return;
  }
  // The number is typed twice to catch slips of the hand. Comparing doubles directly is exact for
  // whole numbers of this size, since they are represented without rounding up to 2^53. On a
  // mismatch both boxes are zeroed, so the user has to enter both again.
  if (primeiro != boleto_2->Value()) {
    ui::MessageDlg("Número do boleto não confere! Digite novamente!", ui::mtWarning, ui::mbOK);
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    boleto_1->SetFocus();
    return;
  }
  // For these two lines of business the number must fit in 11 digits: 99999999999 passes,
  // 100000000000 is refused.
  if ((RamoAtividade == "FRIG" || RamoAtividade == "SOAP") && (primeiro < 0 || primeiro > 99999999999.0)) {
    ui::MessageDlg("Número de Boleto inválido!", ui::mtError, ui::mbOK);
    return;
  }
  if (!ListaSelecionadas()) {
    Application->MessageBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.",
                            ui::MB_ICONWARNING);
    return;
  }
  // Needs the selection, which ListaSelecionadas has just confirmed. The result goes into the
  // member banco, which also feeds the query parameter below.
  if (!BancoDaImpressao(banco)) return;

  Q_Impressao_Boleto.Close();
  // Built from the constant text on every run, so a second print does not append the filter twice.
  Q_Impressao_Boleto.SQL().SetText(SqlImpressaoBoleto());
  Q_Impressao_Boleto.ParamByName("numero_primeiro_boleto").SetAsFloat(primeiro);
  Q_Impressao_Boleto.ParamByName("banco").SetAsFloat(banco);
  // A disabled date box counts as no base date and sends null. The date matters for titles with a
  // price index other than 1: a value of 100.00 at a rate of 5.1234 prints as 512.34, and a 10
  // percent discount on that as 51.23.
  if (DezeziDateTimeEdit1->Enabled())
    Q_Impressao_Boleto.ParamByName("data_base").SetAsDateTime(DezeziDateTimeEdit1->Date());
  else
    Q_Impressao_Boleto.ParamByName("data_base").Clear();

  // A local copy for the function passed below, which captures it by value and so does not depend
  // on the member.
  const double bancoLayout = banco;
  bool chamou = false;
  try {
    // The bank's PROCEDURE_IMPRIME_BOLETO value, looked up by the function passed here, tells the
    // dispatcher which layout to run. The query has its text and parameters set but is not opened
    // in this method.
    chamou = DespachaImpressao(
        [bancoLayout] {
          return BuscaCampo("TALVO_FIN.BANCO", "PROCEDURE_IMPRIME_BOLETO", "CODIGO_BANCO", db::Value(bancoLayout));
        },
        TipoImpressao::BoletosBanco, &Q_Impressao_Boleto_Var, &RDprint_Var, kFalhaBoletos);
  } catch (...) {
    // Even after an error the list is reread, with the marks kept, before the exception goes on to
    // the caller.
    ReabreLista(true);
    throw;
  }
  // A run that did not go out leaves the clerk's selection for the next try.
  const bool saiu = chamou && RDprint.Saiu();
  // The selection is dropped after a successful run, so that pressing the button again does not
  // print the same slips once more.
  ReabreLista(!saiu);
  if (saiu && !RDprint.ArquivoPdf.empty()) AvisaArquivosDosBoletos({RDprint.ArquivoPdf});
}

// Has the database package generate the bank number for the title in the current row of the laser
// query, then reads it back from the title. That query must be open and on the right row. Returns
// an empty string if the title still has no number.
std::string TF_Nota_Faturada_Detalhe_Impressao::GeraNossoNumeroTitulo() {
  db::Database& base = DataModule_Library->Database1;
  const double titulo = Q_Impressao_Boleto_Laser.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
  // The caller's transaction is the caller's to end.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    base.Session().ExecuteWith(
        "begin\n  talvo_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\nend;",
        {{"p_sequencial_titulo_receber", titulo}});
    if (propria) base.Commit();
  } catch (...) {
    // Tests again for an active transaction, as the failure may have come when it had already
    // ended. The exception goes on in either case.
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  const db::Value numero =
      BuscaCampo("TALVO_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "SEQUENCIAL_TITULO_RECEBER", db::Value(titulo));
  return numero.IsNull() ? std::string() : numero.AsString();
}

// Returns a reference to one stored function, so assigning to the result replaces the print action
// for every later caller in the program. The default prints the account's slips without a preview.
// The object is created on the first call.
std::function<void(slip::ContaCorrente&)>& TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente() {
  static std::function<void(slip::ContaCorrente&)> fn = [](slip::ContaCorrente& c) { c.ImprimeBoletosSemPreview(); };
  return fn;
}

// The same kind of replaceable hook as ImprimeContaCorrente, for printing a single title.
std::function<void(slip::Titulo&)>& TF_Nota_Faturada_Detalhe_Impressao::ImprimeTitulo() {
  static std::function<void(slip::Titulo&)> fn = [](slip::Titulo& t) { t.Imprimir(); };
  return fn;
}

// Returns the same object on every call, created on first use, so a factory assigned through the
// reference stays in place for later callers.
FabricaNotaFaturadaDetalheImpressao& CriaNotaFaturadaDetalheImpressao() {
  static FabricaNotaFaturadaDetalheImpressao fabrica;
  return fabrica;
}

// Sets the page and print options for slips on a matrix printer. A form of 24 lines at 6 lines per
// inch is 4 inches high, and 82 columns at 12 characters per inch take about 6.8 inches. Lines,
// columns and pitch belong together: changing one alone moves the text on the preprinted form.
void PreparaImpressoraBoletos(print::ImpressoraMatricial& rd) {
  rd.TamanhoQteLinhas = 24;
  rd.TamanhoQteColunas = 82;
  rd.TamanhoQteLPP = print::TamanhoLPP::Seis;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  rd.Copias = 1;
  rd.UsaGerenciadorImpr = true;
  rd.OpcoesPreview.Preview = false;
  // Accented letters are replaced by plain ones instead of being sent to the printer as they are.
  rd.Acentuacao = print::TipoAcentuacao::Transliterate;
  rd.Titulo = "Boletos";
}
