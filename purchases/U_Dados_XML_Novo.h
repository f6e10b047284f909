#pragma once
// TF_Dados_XML_Novo, "Dados XML": takes one supplier document into the XML import. An NF-e is
// fetched by its access key from the company's document-manager service (nfe/xml), a CT-e read
// from a file or found by its key in the names of a folder's files. The document's root decides
// the import screen (the NF-e 4.00 or the NF-e 3.10 one); an NF-e is checked against the company
// (key already entered, recipient, registered supplier) before the screen is shown. The list of
// purchase invoices creates it, owns it and opens it for a company (ImportaXML).
#include <functional>
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class TF_Dados_XML_Novo : public TF_Single_Form5 {
public:
  explicit TF_Dados_XML_Novo(ui::Component* owner);

  // Opens the dialog modally for the company; an incomplete set of document parameters raises
  // the first missing one's message.
  virtual void ImportaXML(double CodigoEmpresa);
  // The import of the current choices.
  void B_ImportaClick(ui::Component* sender);
  // After the CT-e of a folder import was saved: its file goes to the backup folder.
  void moverXML();
  // Raises when a reply of the service is one of its error replies.
  void verificaRetornoErro(const std::string& texto);
  // The text without accents and symbols, and without what UTF-8 read byte by byte leaves of them;
  // trimmed. The import itself passes the documents on as they came.
  static std::string retiraCaracteres(const std::string& retorno);

  // The preferences of the current user ("caminho", "caminhoBackup").
  static void salvarRegistro(const std::string& dir, const std::string& campo);
  static std::string carregarRegistro(const std::string& campo);

  ui::RadioGroup* RGPTIPO;
  ui::RadioGroup* RGTipoImportacao;
  ui::Label* lblComando;
  ui::Edit* edt_ChaveAcesso;
  ui::SpeedButton* b_arquivo;
  ui::SpeedButton* btnImportacaoPasta;
  ui::Label* lblChaveAcesso;
  ui::Edit* edtChaveAcesso;
  ui::Label* lblCaminhoBackup;
  ui::Edit* edtCaminhoBackup;
  ui::SpeedButton* btnCaminhoBackup;
  ui::SpeedButton* B_Importa;
  ui::MenuItem* Importar1;
  ui::OpenDialog* OpenDialog1;
  ui::FolderDialog* FolderDialog1;
  db::Query Q_ParametrosEDoc;

  double codEmpresa = 0;
  std::string ServerURL;
  std::string delimitador;
  std::string vAmbienteNFe;
  bool vAtivaModoDesenvolvedor = false;
  bool FNotaEntradaNovo = false;  // CT-e only
  std::string CNPJDestinatario;
  // The request every fetch is sent with: headers and basic authentication of the company.
  net::HttpRequest Requisicao;
  // The last folder import, for moverXML.
  std::string CaminhoChaveAcesso, CaminhoChaveAcessoBackup, NomeArquivo;
  std::string sXML;  // the file's bytes as read

  void RGPTIPOClick(ui::Component* sender);
  void RGTipoImportacaoClick(ui::Component* sender);
  void b_arquivoClick(ui::Component* sender);
  void btnImportacaoPastaClick(ui::Component* sender);
  void btnCaminhoBackupClick(ui::Component* sender);
  void edt_ChaveAcessoExit(ui::Component* sender);
  void edtCaminhoBackupExit(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormKeyDown(ui::Component* sender, int& key, int shift);

private:
  std::string grupo_, cnpjEmpresa_;  // the query values of every fetch
  std::string ParametroTexto(const char* campo) const;
  // The NF-e of the key, as the service gave it (developer mode: the file of the key edit).
  std::string BuscaNFe(const std::string& chave);
  // The document's screen by its root: created, given the company, key and bytes, read, checked
  // (an NF-e) and shown; a message instead when the document cannot be imported.
  void AbreImportacao(const std::string& bytes, const std::string& chave, bool nfe);
  bool ConfereNFe(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, const std::string& chave);
  // The one file of the folder whose name holds the searched key.
  bool ImportaPasta();
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
// The dialog's creation hook, filled where the plug-in is built; empty: the list creates it itself.
std::function<TF_Dados_XML_Novo*(ui::Component* owner)>& CriaDadosXML();

// The document of a manager reply: the delimiters around it dropped, its own text untouched.
std::string DocumentoDaResposta(const std::string& resposta);
