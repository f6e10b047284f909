// Agronomic prescriptions of the issued-invoice list: issuing them for the
// selected printed invoices ("&Receituário") and printing the ones marked in
// TF_Receituarios on the dot-matrix form (RDReceituario).
#include <QString>
#include <functional>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Receituarios.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

namespace {

// The agronomists with an open technical-responsibility record; null when the clerk cancels.
db::Value PesquisaAgronomo() {
  // The search form is created on first use and then kept in the global, so the query text,
  // ResultField and WordSearch are set again on each call, whatever an earlier search left in
  // them.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = Application->CreateForm<TF_PesquisaGlobal>();
  TF_PesquisaGlobal* p = F_PesquisaGlobal;
  p->Query.Close();
  // DISTINCT is needed because the join yields one row per open record of an agronomist. NVL makes
  // a record with a null ENCERRADO count as open.
  p->Query.SQL().SetText(
      "SELECT /*PRG#4492*/ DISTINCT A.NOME \"Nome\", A.ID_AGRONOMO \"Código\", A.CPF \"CPF\""
      "  FROM TALVO_AGR.AGRONOMO A, TALVO_AGR.AGRONOMO_ART R"
      " WHERE A.nome like :wordsearch "
      "   AND R.ID_AGRONOMO = A.ID_AGRONOMO AND NVL(R.ENCERRADO, 0) = 0");
  // The value returned has to be the ID_AGRONOMO column, since b_receituarioClick passes it to the
  // package as :id_agronomo.
  p->ResultField = 2;
  p->WordSearch = true;
  return p->Open();
}

// The text lines of a memo field, without carriage returns.
std::vector<std::string> LinhasTexto(const std::string& texto) {
  std::vector<std::string> linhas;
  const QStringList partes = QString::fromStdString(texto).split('\n');
  for (QString l : partes) {
    l.remove('\r');
    linhas.push_back(l.toStdString());
  }
  // A final line break leaves one empty part after the split, which is dropped: "a\nb\n" gives two
  // lines, not three. Blank lines inside the text stay, and an empty text gives no lines.
  if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
  return linhas;
}

// A block of at most `maximo` text lines from `linha`: a line of 126
// characters or more takes two printer lines (1-125 and 126-250).
void ImprimeBloco(print::ImpressoraMatricial& rd, int linha, const std::string& texto, size_t maximo) {
  const std::vector<std::string> linhas = LinhasTexto(texto);
  for (size_t i = 0; i < linhas.size() && i < maximo; ++i) {
    // The length test and the cuts work on the string RemoveAcentosSimbolos returns, which is the
    // one printed, so a change of length there cannot shift the break.
    const QString l = QString::fromStdString(RemoveAcentosSimbolos(linhas[i]));
    // Exactly 125 characters stay on one row; 126 put 125 on the first row and the last one on the
    // next.
    if (l.size() >= 126) {
      rd.ImpF(linha++, 5, l.left(125).toStdString(), {print::comp17});
      rd.ImpF(linha++, 5, l.mid(125, 125).toStdString(), {print::comp17});
    } else {
      rd.ImpF(linha++, 5, l.toStdString(), {print::comp17});
    }
  }
}

}  // namespace

void TF_Nota_Faturada::b_receituarioClick(ui::Component*) {
  if (!F_Receituarios) F_Receituarios = new TF_Receituarios(this);
  // Closed before scratch key 1 is emptied and refilled; the Open near the end then reads the new
  // keys.
  F_Receituarios->Q_ReceituarioB.Close();
  LimpaClausulaIn(1);
  // Having marked rows is not enough: the current row must be one of them, because the product
  // warning below is built from the current row's invoice.
  if (DBGrid1->SelectedCount() == 0 || !DBGrid1->CurrentRowSelected()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, ui::mbOK);
    DBGrid1->SetFocus();
    ui::Abort();
  }

  {
    db::Query q(&DataModule_Library->Database1);
    // A product is named by the code of the product with the same CODIGO_MATERIAL and a package
    // quantity of 1 or null, or by its own code if there is none. The outer join to ITEM_PEDIDO
    // also lists items without an order item, whose ID_CULTURA comes out null. The message informs
    // and does not stop the issuing.
    q.SQL().SetText(
        "SELECT /*PRG#4492*/ DISTINCT NVL(B.CODIGO_PRODUTO, P.CODIGO_PRODUTO) CODIGO"
        "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
        "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN TALVO_VEN.PRODUTO B ON B.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
        "        AND NVL(B.QUANTIDADE_EMBALAGEM, 1) = 1"
        "  LEFT JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota AND IP.ID_CULTURA IS NULL"
        " ORDER BY 1");
    q.ParamByName("nota").SetAsFloat(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
    q.Open();
    std::string produtos;
    for (q.First(); !q.Eof(); q.Next()) produtos += (produtos.empty() ? "" : ", ") + q.Fields(0).AsString();
    if (!produtos.empty())
      ui::MessageDlg("As receitas para os produtos " + produtos +
                         " não foram geradas porque não possuem culturas no cadastro de pedidos !",
                     ui::mtInformation, ui::mbOK);
  }

  // The loop below moves the list's own cursor through the marked rows, so the controls are
  // detached meanwhile and the starting row is kept in a bookmark.
  Q_Nota_Fiscal.DisableControls();
  const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
  // The row and the controls come back also when a lookup or the package fails.
  bool restaurado = false;
  // Called explicitly before the dialog opens and again by the guard's destructor; the flag makes
  // the second call do nothing, so one DisableControls is matched by one EnableControls.
  auto restaura = [&] {
    if (restaurado) return;
    restaurado = true;
    if (Q_Nota_Fiscal.BookmarkValid(atual)) Q_Nota_Fiscal.GotoBookmark(atual);
    Q_Nota_Fiscal.EnableControls();
  };
  // Declared after the variables the lambda captures by reference, so it is destroyed before them
  // and can still use them.
  struct Guarda {
    std::function<void()> f;
    ~Guarda() { f(); }
  } guarda{restaura};
  db::Value agronomo;
  for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
    Q_Nota_Fiscal.GotoBookmark(b);
    const std::string situacao = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
    // Cancelled and denied invoices are neither issued nor put under key 1, so the dialog does not
    // list them.
    if (situacao == "Cancelada" || situacao == "Denegada") continue;
    const db::Value nota = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    db::Query conta(&DataModule_Library->Database1);
    conta.SQL().SetText(
        "Select /*PRG#4492*/ count(1) contador from talvo_agr.emissao_receituario e, talvo_ven.item_saida_produto i "
        " where e.id_item_saida_produto = i.id_item_saida_produto and i.sequencial_nota_saida = :nota");
    conta.ParamByName("nota").SetValue(nota);
    conta.Open();
    // An invoice that already has prescriptions is listed but not issued again, so a second click
    // does not duplicate them and needs no agronomist.
    if (conta.Fields(0).AsInteger() > 0) {
      InsereClausulaIn(1, TVariant::Float(nota.AsFloat()));
      continue;
    }
    // Asked at the first invoice that needs issuing, and the choice then serves the rest. After a
    // cancel the value is still null, so this invoice is skipped and the next one that needs
    // issuing asks again.
    if (agronomo.IsNull()) agronomo = PesquisaAgronomo();
    if (agronomo.IsNull()) continue;
    InsereClausulaIn(1, TVariant::Float(nota.AsFloat()));
    db::Query emite(&DataModule_Library->Database1);
    emite.SQL().SetText(
        "Begin \n"
        "talvo_agr.pkg_emissao_receituario.imprime_receituario(:id_agronomo, :sequencial_nota_saida); \n"
        "End; ");
    emite.ParamByName("id_agronomo").SetAsFloat(agronomo.AsFloat());
    emite.ParamByName("sequencial_nota_saida").SetAsFloat(nota.AsFloat());
    emite.ExecSQL();
  }
  // Called here and not left to the guard, which would run after ShowModal returns and keep the
  // list detached while the dialog is open.
  restaura();
  F_Receituarios->Q_ReceituarioB.Open();
  F_Receituarios->ShowModal();
}

void TF_Nota_Faturada::Imprime_Receituario() {
  // This text selects the emissions under scratch key 0, so the caller must have filled that key.
  // It is built once; the Close and Open below make each run read the current keys.
  if (Q_Receituario.SQL().Text().empty()) Q_Receituario.SQL().SetText(SqlReceituario(false));
  Q_Receituario.Close();
  Q_Receituario.Open();
  Q_Receituario.First();
  print::ImpressoraMatricial& rd = RDReceituario;
  rd.TamanhoQteLinhas = 66;
  rd.TamanhoQteColunas = 166;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  rd.OnCancel = [](print::ImpressoraMatricial&) { ui::Abort(); };
  rd.Abrir();
  if (!rd.Setup()) {
    // Leaves without closing Q_Receituario; the Close at the start of the next run covers that.
    rd.Abortar();
    ui::Abort();
  }
  auto texto = [this](const char* campo) { return Q_Receituario.FieldByName(campo).AsString(); };
  auto numero = [this](const char* campo, const char* mascara) {
    return db::FormatFloat(mascara, Q_Receituario.FieldByName(campo).AsFloat());
  };
  bool primeira = true;
  for (; !Q_Receituario.Eof(); Q_Receituario.Next()) {
    // The break comes before each row except the first, so three prescriptions give two breaks and
    // no blank page at either end.
    if (!primeira) rd.Novapagina();
    primeira = false;
    rd.Imp(5, 49, AlinhaDireita(numero("numero_receita", "0"), 8));
    rd.Imp(5, 70, AlinhaDireita(numero("numero_art", "0"), 12));
    rd.Imp(8, 5, texto("razao_social_cliente"));
    rd.Imp(10, 60, texto("nota_saida"));
    rd.Imp(11, 5, texto("nome_propriedade"));
    rd.Imp(14, 5, texto("descricao_cultura"));
    rd.Imp(14, 30, texto("diagnostico"));
    rd.ImpF(18, 5, texto("nome_comercial"), {print::comp17});
    // Two to six decimals, in step with the ROUND to 6 places in SqlReceituario.
    rd.ImpF(18, 30, AlinhaDireita(numero("area", ",0.00####"), 12), {print::comp17});
    rd.ImpF(18, 40, texto("descricao_unidade_area"), {print::comp17});
    rd.Imp(18, 50, texto("dosagem_aplicacao"));
    rd.Imp(18, 78, AlinhaDireita(texto("numero_aplicacao"), 3));
    rd.ImpF(21, 5, texto("formulacao"), {print::comp17});
    rd.Imp(21, 30, texto("modalidade_aplicacao"));
    rd.Imp(21, 71, numero("total_adquirir", ",0.0000"));
    rd.Imp(21, 90, texto("medida_adquirir"));
    rd.ImpF(24, 5, texto("concentracao"), {print::comp17});
    rd.Imp(24, 30, texto("epoca_aplicacao"));
    rd.Imp(24, 71, texto("intervalo_seguranca"));
    // Without wrapped lines, 11 lines from row 26 end at row 36 and 13 from row 37 end at row 49,
    // above the agronomist's name on row 52.
    ImprimeBloco(rd, 26, texto("Manejo"), 11);
    ImprimeBloco(rd, 37, texto("Recomendacao"), 13);
    rd.Imp(52, 26, texto("nome_agronomo"));
    rd.Imp(54, 12, texto("endereco_agronomo"));
    rd.Imp(56, 7, texto("data_emissao"));
    rd.Imp(56, 32, texto("cpf_agronomo"));
    rd.Imp(56, 60, texto("crea_agronomo"));
    rd.Imp(56, 82, texto("visto_agronomo"));
  }
  Q_Receituario.Close();
  rd.Fechar();
}
