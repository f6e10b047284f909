/*
 * Lists clients with the same address in a read-only grid and asks whether to go on. The rows come
 * from the entity detail form's qryLocalizaEnderecoClientes, and the answer goes back to that form
 * through cadastraEnderecoCliente as well as through the modal result.
 */
#include "registry/U_Entidade2_Cliente_EnderecoR.h"

#include "registry/U_Entidade2_Detalhe.h"

TF_Entidade2_Cliente_EnderecoR::TF_Entidade2_Cliente_EnderecoR(ui::Component* owner)
    : ui::Form(owner, "F_Entidade2_Cliente_EnderecoR") {
  SetCaption("Entidade - Clientes com mesmo endereço");
  SetClientSize(760, 300);
  lbAtencao = new ui::Label(this, "lbAtencao", this);
  lbAtencao->SetCaption("Atenção, clientes cadastrados com o mesmo endereço!");
  lbAtencao->SetFontBold(true);
  lbAtencao->SetFontColor(QColor(200, 0, 0));
  lbAtencao->SetBounds(8, 8, 600, 18);
  grdClientes = new ui::GridTableView(this, "grdClientes", this);
  grdClientes->SetBounds(8, 32, 744, 220);
  const std::pair<const char*, const char*> colunas[] = {
      {"CODIGO_CLIENTE", "Código"}, {"RAZAO_SOCIAL", "Razão Social"}, {"CNPJ", "CNPJ"},     {"CEP", "CEP"},
      {"ENDERECO", "Endereço"},     {"NUMERO", "Número"},             {"BAIRRO", "Bairro"}, {"DATA_CADASTRO", "Data Cadastro"}};
  // The field name also ends the component name, so CEP becomes "grdClientesCEP"; field names must
  // therefore stay distinct.
  for (const auto& [campo, titulo] : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdClientes") + campo, grdClientes, campo);
    c->SetCaption(titulo);
    // Two wide columns and six narrow ones make 2 x 150 + 6 x 80 = 780, a little more than the
    // grid's 744.
    c->SetWidth(std::string(campo) == "RAZAO_SOCIAL" || std::string(campo) == "ENDERECO" ? 150 : 80);
  }
  grdClientes->SetReadOnly(true);
  // Without the detail form the grid gets no data source and stays empty.
  if (F_Entidade2_Detalhe) {
    ds_.SetDataSet(&F_Entidade2_Detalhe->qryLocalizaEnderecoClientes);
    grdClientes->SetDataSource(&ds_);
  }
  B_Confirma = new ui::Button(this, "B_Confirma", this);
  B_Confirma->SetCaption("Confirmar");
  B_Confirma->SetBounds(576, 262, 84, 28);
  b_cancelar = new ui::Button(this, "b_cancelar", this);
  b_cancelar->SetCaption("Cancelar");
  b_cancelar->SetBounds(668, 262, 84, 28);
  B_Confirma->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_EnderecoR::B_ConfirmaClick);
  b_cancelar->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_EnderecoR::b_cancelarClick);
}

void TF_Entidade2_Cliente_EnderecoR::B_ConfirmaClick(ui::Component*) {
  // The flag is set before Close, so it already holds the answer when the dialog closes.
  if (F_Entidade2_Detalhe) F_Entidade2_Detalhe->cadastraEnderecoCliente = true;
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_Cliente_EnderecoR::b_cancelarClick(ui::Component*) {
  if (F_Entidade2_Detalhe) F_Entidade2_Detalhe->cadastraEnderecoCliente = false;
  SetModalResult(ui::mrCancel);
  Close();
}
