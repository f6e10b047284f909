#pragma once
// The checks of a purchase-invoice item's tax classification — its ICMS, IPI
// and PIS/COFINS situations, CFOP, PIS/COFINS credit type and base, and a
// natural person's situation — with the editability of the rate and value
// edits they govern. Each shows its own error and returns false; the caller
// stops. With messages on (the header's save) a taxed situation needs its
// rate and value; quietly (while the clerk types) the edits only follow it.
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

// The value edit editable while its release box is ticked (nothing without a box).
bool LiberaCampoImposto(ui::DBEdit* valor, ui::CheckBox* caixa);
// The box offered only with a base and a rate above zero; the value editable while it is ticked.
bool LiberaCampoImpostoBaseAliquota(ui::DBEdit* base, ui::DBEdit* aliquota, ui::DBEdit* valor, ui::CheckBox* caixa);

bool ValidaSituacaoIcmsEntrada(const std::string& situacao, bool mensagens, ui::DBEdit* aliquota,
                               double notaTransferenciaIcms, ui::DBEdit* valor, ui::CheckBox* caixa,
                               const std::string& categoria, double regimeEspecial);
bool ValidaSituacaoIpiEntrada(const std::string& situacao, bool mensagens, ui::DBEdit* aliquota, ui::DBEdit* valor,
                              ui::CheckBox* caixa);
bool ValidaSituacaoPisCofinsEntrada(const std::string& situacao, bool mensagens, ui::DBEdit* aliquotaPis,
                                    ui::DBEdit* valorPis, ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins,
                                    ui::CheckBox* caixaPis, ui::CheckBox* caixaCofins);
bool ValidaCfopEntrada(const std::string& cfop);
// The label shows the credit's description when the CFOP allows it, nothing otherwise.
bool ValidaTipoCreditoCfop(ui::DBText* descricao, const std::string& tipoCredito, const std::string& cfop);
bool ValidaBaseCreditoCfop(ui::DBText* descricao, const std::string& baseCredito, const std::string& cfop);
bool ValidaPisCofinsPessoaFisica(const std::string& situacao, double codigoFornecedor);
