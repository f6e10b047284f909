/*
 * Lists the attachments of an entry invoice together with those of its related titles in a
 * read-only grid, and opens the one whose file button is clicked. The constructor prepares the
 * query and the columns but does not run the query; it needs SEQUENCIAL_NOTA_ENTRADA and has to be
 * opened before AbreAnexo does anything. The list holds names and ids only, so the file's bytes
 * are read from the database when one is opened.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include <stdexcept>
#include <string>
#include <tuple>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/Connection.h"

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* owner)
    : TF_Single_Form5(owner, "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada") {
  SetCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
  SetClientSize(720, 280);
  // TIPO says which table ID_ANEXO belongs to; the two tables number their rows separately, so the
  // id alone does not identify a file. The title routes are joined by OR inside one SELECT, so a
  // title reached by two of them still lists each attachment once. A title found in any settlement
  // payment row is excluded from the last route and can come in only through the first two. ORDER
  // BY 1, 5 puts the invoice's files (N) before the titles' (T), each group by id.
  Q_NotaEntradaAnexos.SetDatabase(&DataModule_Library->Database1);
  // The invoice's own files, then those of its titles: through its due-date rows, a cattle
  // settlement listing it, or (without due-date rows) the titles of the invoice itself.
  Q_NotaEntradaAnexos.SQL().SetText(
      "SELECT /*PRG #4044*/ 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO"
      "  FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
      " UNION ALL"
      " SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, TA.ID_TITULO_PAGAR_ANEXOS"
      "  FROM TALVO_FIN.TITULO_PAGAR_ANEXOS TA"
      "  JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = TA.SEQUENCIAL_TITULO_PAGAR"
      " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA V"
      "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
      "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
      "                                      JOIN TALVO_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = F.ID_ACERTO"
      "                                     WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
      "    OR (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS"
      "        (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
      "        AND NOT EXISTS (SELECT 1 FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
      "                         WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
      " ORDER BY 1, 5");
  cxGridAnexos = new ui::DBGrid(this, "cxGridAnexos", this);
  cxGridAnexos->SetAlign(ui::Align::Client);
  // TIPO and ID_ANEXO get no column, yet must stay in the query because AbreAnexo reads them from
  // the current row.
  for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"ORIGEM", "Origem", 180}, {"DESCRICAO", "Descrição", 280}, {"NOME_ARQUIVO", "Arquivo", 220}}) {
    auto* c = new ui::GridColumn(this, std::string("cxGridAnexos") + campo, cxGridAnexos, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
    // The conversion to std::string makes this compare text; two `const char*` would be compared
    // by address.
    if (std::string(campo) == "NOME_ARQUIVO") {
      c->HasButton = true;
      c->OnButtonClick = [this](ui::GridColumn*) { AbreAnexo(); };
    }
  }
  cxGridAnexos->SetDataSource(&DS_NotaEntradaAnexos);
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexo() {
  if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty()) return;
  // The query yields only N or T, so whatever is not N is looked up among the title attachments.
  // For a row with T and id 7, the statement below reads TITULO_PAGAR_ANEXOS where the id is 7.
  const bool daNota = Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() == "N";
  db::Statement s = DataModule_Library->Database1.Session().Prepare(
      daNota ? "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :id"
             : "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM TALVO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :id");
  s.BindAll({{"id", Q_NotaEntradaAnexos.FieldByName("ID_ANEXO").Value()}});
  // The attachment may have been deleted since the list was loaded; in that case the click does
  // nothing and shows no message.
  if (!s.Step()) return;
  const db::Value nome = s.Column(0), bytes = s.Column(1);
  const std::string texto = nome.IsNull() ? std::string() : nome.AsString();
  // A null name becomes an empty string and a value that is not a blob becomes empty content, so
  // both still go through the temporary file step.
  const std::string caminho = GravaArquivoTemporario(texto, bytes.IsBlob() ? bytes.AsBlob() : db::Blob());
  // An empty path means there is no file to launch, and the short circuit then skips AbreArquivo.
  // The message carries the stored name, which the user can match to the grid, not the temporary
  // path.
  if (caminho.empty() || !AbreArquivo(caminho)) throw std::runtime_error("Não foi possível abrir o arquivo " + texto + "!");
}
